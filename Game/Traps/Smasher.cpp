/*
 * Runs the ram as a looping sprite action whose callbacks, OnTop and OnLanded, switch the phase
 * that Update works from. Update copies the sprite's place into two physics bodies: a trigger that
 * starts a hit, and a solid ram that meets the ragdoll afterwards. OnBeginContact enters the
 * victim in the hit list; Update ages that entry, switches the solid body by its age and at last
 * forgets it. The sprite's actions and m_stopped have to stop together, or the arms would lose
 * step with the ram. The arms are borrowed from a pool and go back in OnRemove.
 */
#include "Game/Traps/Smasher.h"

#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/SvgLoader/XmlElement.h"
#include "Game/Traps/LevelShapes.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArmPlayFlags = FTCCharacter::kLoop | FTCCharacter::kNoSeamInterpolation;
constexpr float kPoseSeconds = 0.1f;

FTCCharacter* NewPiece() {
    return FTCPrototypeCache::Create(RotatingTrap::kPieceFigure, RotatingTrap::kPieceFigure, FTCCharacter::kLoadBinary,
                                      nullptr);
}

// Works on the body's current fixture, so it must be called once after each outline is added,
// before the next one. With group 0, Box2D decides by the category and mask bits, and the mask
// lets the solid ram touch nothing but bones. The outline's type is stored as the fixture's tag,
// which RamFace reads back on contact.
void SetRamFixture(BodyDesc& body, const XmlElement* outline) {
    b2FixtureDef& fixture = body.CurrentFixture();
    fixture.filter.groupIndex = 0;
    fixture.filter.categoryBits = Collision::Trap;
    fixture.filter.maskBits = Collision::Bone;
    fixture.friction = 0.5f;
    fixture.restitution = 0.1f;
    fixture.density = 10.0f;
    body.SetFixtureUserData(outline->GetProperty("type", ""));
}

// The outline's "type" of the ram's fixture in the contact ("" when it has none).
std::string RamFace(b2Contact* contact, const PhxEntity* ram) {
    for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        auto* data = reinterpret_cast<FixtureUserData*>(fixture->GetUserData().pointer);
        if (data != nullptr && data->entity == ram) return data->tag ? *data->tag : std::string();
    }
    return std::string();
}

}  // namespace

Smasher::~Smasher() {
    // The ram may outlive the trap in its layer: its cycle must not call back here.
    if (m_sprite != nullptr) m_sprite->stopAllActions();
    m_rightArm.reset();
    m_leftArm.reset();
    m_ramTriggerEntity.reset();
}

bool Smasher::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<Smasher>(kKind), {"smasher"}, nullptr);
}

// Runs when the pool has to make a new arm. The base piece is the parent of the others, so moving
// it moves the whole arm. The pieces sit at heights 51, 75 and 128; the last is scaled by -1 and
// so hangs down from its point.
void Smasher::BuildArm(Chain& arm, int) {
    arm.construction = NewPiece();
    if (arm.construction == nullptr) return;
    // This reference keeps the figure alive while the arm is in no layer, both in the pool and
    // during the move in SetupArm.
    arm.construction->retain();
    RotatingTrap::TintParts(arm.construction);
    for (int i = 0; i < 3; ++i) {
        FTCCharacter* piece = NewPiece();
        if (piece == nullptr) break;
        if (i == 2) {
            piece->setScale(-1.0f);  // turned over: the top cap
            piece->setPosition(engine::CCPoint(0.0f, 128.0f));
        } else {
            piece->setPosition(engine::CCPoint(0.0f, 51.0f + 24.0f * static_cast<float>(i)));
        }
        arm.middlePieces.push_back(piece);
        arm.construction->addChild(piece);
        RotatingTrap::TintParts(piece);
    }
}

// Restarts the animations and poses the arm, whether it is new or pooled, since a pooled one comes
// back in whatever pose its last smasher left.
void Smasher::SetupArm(Chain* arm) {
    if (arm == nullptr) return;
    arm->construction->PlayAnimation("construction_start_complet", kArmPlayFlags, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
    // A pooled arm still sits in the layer of the smasher that had it: it moves to this one's.
    arm->construction->removeFromParentAndCleanup(false);
    if (m_layer != nullptr) m_layer->AddSprite(arm->construction, 1, 1);
    // One fixed step sets a starting pose; after this the arm advances by the ram's travel in
    // Update.
    arm->construction->Update(kPoseSeconds);
    for (size_t i = 0; i < arm->middlePieces.size(); ++i) {
        FTCCharacter* piece = arm->middlePieces[i];
        // With three pieces, 0 and 1 play the middle animation and 2, the cap, plays the same one
        // as the base.
        const bool last = i + 1 == arm->middlePieces.size();
        piece->PlayAnimation(last ? "construction_start_complet" : "construction_midle_complet", kArmPlayFlags, 0.0f,
                             engine::CCPoint(0.0f, 0.0f), 0);
        piece->Update(kPoseSeconds);
    }
}

void Smasher::BuildArms() {
    m_leftArmOffset = engine::CCPoint(-20.0f, 80.0f);
    m_rightArmOffset = engine::CCPoint(20.0f, 80.0f);
    m_leftArm = RotatingTrap::TakeArm(kArmKey, &Smasher::BuildArm);
    SetupArm(m_leftArm.get());
    m_rightArm = RotatingTrap::TakeArm(kArmKey, &Smasher::BuildArm);
    SetupArm(m_rightArm.get());
}

bool Smasher::init() {
    if (!Trap::init()) return false;
    if (m_context && m_context->preload) {
        NewPiece();  // the arms' figure is loaded and cached for the level
        return false;
    }
    BuildArms();

    engine::CCSprite* ram = CreateSprite("ram.png");
    SetSprite(ram);
    if (m_layer != nullptr) m_layer->AddSprite(ram, 2, 1);
    // Anchored at the middle of its foot, so the sprite's position is the point that comes down on
    // the ground.
    ram->setAnchorPoint(engine::CCPoint(0.5f, 0.0f));
    float s = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    if (!(s > 0.0f)) s = 1.0f;  // before the screen is measured
    // One round lasts 2.0 + 0.3 = 2.3 s. The two moves cancel out, +150 and -150 points at scale
    // 1, so the ram comes back to its rest point. The callbacks capture this, so the actions must
    // be stopped before the trap goes away.
    auto* cycle = engine::CCSequence::create(
        engine::CCEaseSineInOut::create(engine::CCMoveBy::create(kRiseSeconds, engine::CCPoint(0.0f, kTravel * s))),
        engine::CCCallFunc::create([this] { OnTop(); }),
        engine::CCEaseExponentialIn::create(engine::CCMoveBy::create(kDropSeconds, engine::CCPoint(0.0f, -kTravel * s))),
        engine::CCCallFunc::create([this] { OnLanded(); }), nullptr);
    m_cycle = ram->runAction(engine::CCRepeatForever::create(cycle));

    // Geometry without the ram's outlines gives a ram that moves but strikes nobody.
    ElementContainer* shapes = LevelShapes::Instance();
    const bool loaded = shapes->IsInited();
    const ElementContainer::ElementList* outlines = loaded ? shapes->GetElementGroup("smasher") : nullptr;
    const XmlElement* origin = loaded ? shapes->GetElementById("smasher") : nullptr;
    const XmlElement* zone = loaded ? shapes->GetElementById("smasher_trigger") : nullptr;
    if (outlines != nullptr && !outlines->empty() && origin != nullptr) {
        // A kinematic body ignores forces and goes where Update puts it. The constructor takes the
        // first outline, so the loop below starts at 1.
        PhxTrapBody body(b2_kinematicBody, outlines->front().get(), origin, 0, 0.0f);
        SetRamFixture(body, outlines->front().get());
        for (size_t i = 1; i < outlines->size(); ++i) {
            body.AddSvgShape((*outlines)[i].get(), origin);
            SetRamFixture(body, (*outlines)[i].get());
        }
        m_entity = std::make_unique<PhxEntity>(PhxKindTrap, this);
        m_entity->CreateBody(body);
        // The solid ram starts switched off; Update turns it on for a short time after a hit.
        m_entity->SetActive(false);
    }
    if (zone != nullptr && origin != nullptr) {
        m_ramTriggerEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
        PhxCharacterTrigger trigger(zone, origin, true);
        m_ramTriggerEntity->CreateBody(trigger);
    }
    return true;
}

engine::CCPoint Smasher::GetRestPosition() const {
    return m_context ? m_context->localPosition : engine::CCPoint(0.0f, 0.0f);
}

// Puts the ram back at its rest point and the arms beside it. With a local position of (300, 100)
// the arms stand at (280, 180) and (320, 180).
void Smasher::setPosition(const engine::CCPoint& position) {
    Trap::setPosition(position);
    if (!m_context) return;
    const engine::CCPoint& local = m_context->localPosition;
    if (m_leftArm) m_leftArm->construction->setPosition(local + m_leftArmOffset);
    if (m_rightArm) m_rightArm->construction->setPosition(local + m_rightArmOffset);
    if (m_sprite != nullptr) m_sprite->setPosition(local);
}

// Moves the cycle ahead before play starts: "up" by 2.0001 s, "mup" by 1 s. Other values leave
// seconds at -1, and the ram starts at the bottom.
void Smasher::SetSegmentProperty(const std::string& value) {
    float seconds = -1.0f;
    if (value == "up")
        seconds = kRiseSeconds + 1e-4f;  // just past the top, so the drop has begun
    else if (value == "mup")
        seconds = kRiseSeconds * 0.5f;
    else if (value == "random")
        seconds = Random::Float(0.0f, kRiseSeconds);
    if (seconds < 0.0f || m_cycle == nullptr) return;
    // The first step of a cocos2d interval action only starts its clock and drops the time given,
    // so an empty step is spent before the real one.
    m_cycle->step(0.0f);
    m_cycle->step(seconds);
}

void Smasher::SetArmReversed(Chain* arm, bool reversed) {
    if (arm == nullptr || arm->construction == nullptr) return;
    arm->construction->GetState().reverse = reversed;
    for (FTCCharacter* piece : arm->middlePieces) piece->GetState().reverse = reversed;
}

// Runs between the rise and the drop. Both phase counters return to zero because Update measures
// eased travel from the start of the current phase.
void Smasher::OnTop() {
    m_phaseProgress = 0.0f;
    m_phaseTime = 0.0f;
    m_rising = false;
    // With a hit still pending the drop is held back; Update lets it go once the victim's time is
    // up.
    if (!m_hitList.empty()) {
        if (m_sprite != nullptr) m_sprite->pauseSchedulerAndActions();
        m_stopped = true;
    }
    // Update feeds the arms positive travel in both phases, so this flag alone sets their
    // direction. The arms run opposite ways and swap at each turn of the ram.
    SetArmReversed(m_leftArm.get(), true);
    SetArmReversed(m_rightArm.get(), false);
}

void Smasher::OnLanded() {
    SoundManager::Instance().PlayEffect("minotaur_run_attack");
    if (ILevelObjectHost* host = ILevelObjectHost::Current()) host->ShakeCamera(0.1f, GetPosition(), 5.0f);
    m_rising = true;
    m_phaseProgress = 0.0f;
    m_phaseTime = 0.0f;
    SetArmReversed(m_leftArm.get(), false);
    SetArmReversed(m_rightArm.get(), true);
}

void Smasher::Update(float dt) {
    Trap::Update(dt);
    if (m_sprite != nullptr && m_context) {
        // The ram's shift from its rest point is added to the trap's own position. A ram 75 points
        // up puts both bodies 75 points above the trap.
        const engine::CCPoint world = getPosition() + m_sprite->getPosition() - m_context->localPosition;
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(world);
        // Sprites turn clockwise in degrees and Box2D counter-clockwise in radians, so 90 becomes
        // about -1.57.
        const float angle = -m_sprite->getRotation() * kPi / 180.0f;
        for (PhxEntity* entity : {m_entity.get(), m_ramTriggerEntity.get()})
            if (entity != nullptr && entity->GetBody() != nullptr)
                PhysicsWorld::SetTransform(entity->GetBody(), b2Vec2(metres.x, metres.y), angle);
    }
    // A ram that stands still strikes nobody new.
    if (m_ramTriggerEntity) m_ramTriggerEntity->SetActive(!m_stopped);

    // Expired victims are collected here and forgotten after the loop, so the hit list is not
    // changed while its entries are being worked through.
    std::vector<CharacterBase*> forget;
    for (CharacterBase* character : std::vector<CharacterBase*>(m_hitList)) {
        if (!WasHit(character)) continue;
        const float t = AddContactTime(character, dt);
        if (t >= kForgetSeconds) {
            forget.push_back(character);
            // A ram held at the top for this victim moves on; one held by a trigger or a pause stays.
            if (m_armed && !m_pausedByRegistry) SetStopped(false);
        } else if (t <= kSolidSeconds) {
            // Solid up to 0.5 s after the hit, but after a crush only until 0.05 s. At 0.1 s a
            // side hit still has a solid ram, while a crushed body is already free of it.
            if (m_entity) m_entity->SetActive(!(m_crushed && t >= kCrushSolidSeconds));
        } else if (m_entity) {
            m_entity->SetActive(false);
        }
    }
    for (CharacterBase* character : forget) ForgetHit(character);
    // The return comes after the hit timers on purpose: a ram waiting at the top needs them to
    // reach 2 s and be released. The phase clock below stands still meanwhile, in step with the
    // paused sprite.
    if (m_stopped) return;

    float p;
    if (m_rising) {
        // The same sine curve as the sprite's rise: 1 s in gives p = 0.5, half the travel.
        p = (1.0f - std::cos(kPi * m_phaseTime / kRiseSeconds)) * 0.5f;
    } else {
        const float u = m_phaseTime / kDropSeconds;
        // The same exponential curve as the drop: half-way in time, u = 0.5, gives 0.03125 - 0.001
        // = 0.03025. The two ends are set by hand because the formula would give slightly below 0
        // and 0.999.
        p = u == 0.0f ? 0.0f : (u == 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (u - 1.0f)) - 0.001f);
    }
    const float delta = p - m_phaseProgress;
    m_phaseProgress = p;
    // The arms follow the ram's eased travel, not the clock.
    if (m_leftArm) m_leftArm->Update(delta);
    if (m_rightArm) m_rightArm->Update(delta);
    // Added after the arms have moved, so the first update of a phase starts at p = 0.
    m_phaseTime += dt;
}

// A hit comes in two stages. Touching the trigger marks the character and knocks it down; a later
// contact of the marked character with the solid ram leaves the print and may crush.
void Smasher::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (!m_armed) return;
    CharacterBase* character = GetContactCharacter(contact);
    if (character != nullptr && !WasHit(character) && Touches(contact, m_ramTriggerEntity.get())) {
        MarkHit(character);
        // Cleared for every new victim, so that each can leave a print and be crushed in its own
        // right.
        m_bloodShown = false;
        m_crushed = false;
        SoundManager::Instance().PlayEffect("minotaur_run_attack");
        Attack(character, kKnockDown, nullptr);
        return;
    }
    if (!WasHit(character) || m_bloodShown || !Touches(contact, m_entity.get())) return;
    if (!ShouldShowBlood()) return;
    const std::string face = RamFace(contact, m_entity.get());
    std::string print = "ram_Blood_do.png";
    if (face == "top") {
        print = "ram_Blood_up.png";
    } else if (face == "side") {
        // A victim at x = 100 beside a trap at x = 120 marks the left side; equal positions count
        // as left too.
        print = character->getPositionX() <= getPositionX() ? "ram_Blood_left.png" : "ram_Blood_right.png";
    } else {
        // Any other type, the empty one included, counts as the crushing face. The flag makes
        // Update shorten the solid time.
        m_crushed = true;
        if (!m_rising) {
            // GetPushVelocity returns this value, so it is set before the hit that names this trap
            // as attacker.
            m_hitImpulse = b2Vec2(0.0f, -5.0f);
            auto push = std::make_shared<AttackData>();
            push->target = character;
            push->attacker = this;
            push->zone = &TargetZone::Default();
            character->ApplyRagdollHit(push, character->IsDead());
        }
    }
    if (m_sprite == nullptr) return;
    engine::CCSprite* blood = CreateSprite(print);
    // Anchored at the corner, the print covers the ram from its lower left and, as a child,
    // travels with it.
    blood->setAnchorPoint(engine::CCPoint(0.0f, 0.0f));
    m_sprite->addChild(blood);
    m_bloodShown = true;
}

void Smasher::SetStopped(bool stopped) {
    m_stopped = stopped;
    if (m_sprite == nullptr) return;
    if (stopped)
        m_sprite->pauseSchedulerAndActions();
    else
        m_sprite->resumeSchedulerAndActions();
}

// Disarming freezes the ram where it is, and arming sets it going again.
void Smasher::SetArmed(bool armed) {
    m_armed = armed;
    SetStopped(!armed);
}

void Smasher::OnPause(bool paused) {
    // A ram already standing still for another reason is left alone, so that OnResume cannot start
    // it by mistake.
    if (m_pausedByRegistry || !m_armed || m_stopped) return;
    SetStopped(paused);
    m_pausedByRegistry = true;
}

void Smasher::OnResume(bool running) {
    if (!m_pausedByRegistry) return;
    SetStopped(!running);
    // The mark stays until a call with running true, so a resume that keeps things stopped can be
    // followed by another.
    m_pausedByRegistry = !running;
}

void Smasher::OnRemove() {
    // Stopped before the arms are given away, since the callbacks would still reach for them.
    if (m_sprite != nullptr) m_sprite->stopAllActions();
    Trap::OnRemove();
    if (m_leftArm) RotatingTrap::ReturnArm(kArmKey, std::move(m_leftArm));
    if (m_rightArm) RotatingTrap::ReturnArm(kArmKey, std::move(m_rightArm));
}

namespace {
// Runs during static initialisation, so the factory knows the kind before any level asks for it.
const bool registered = Smasher::Register();
}  // namespace

}  // namespace game
