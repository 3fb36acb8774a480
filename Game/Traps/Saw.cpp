/*
 * Builds a spinning blade sprite, a round sensor that detects characters and an outline body that
 * is switched on only after a hit. A contact marks the character and attacks it; the update then
 * ages each marked character, and that age drives the outline body, the decals and the moment the
 * character is forgotten. Sprites use the layer's local coordinates, while the bodies use world
 * positions converted to metres. Subclasses move the sprite and then bring the sensor to it.
 */
#include "Game/Traps/Saw.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/Random.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Traps/LevelShapes.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// The random index in init has 3 as its exclusive upper bound, so a change in the number of frames
// must be made there too.
const char* const kHubFrames[] = {"circular_saw_midle_01.png", "circular_saw_midle_02.png", "circular_saw_midle_03.png"};
constexpr float kPi = 3.14159265358979f;
// One turn in 1.5 s is 240 degrees per second, or about 4.18879 radians per second. This constant,
// kTurnSeconds and the angular speed set in init describe the same turn and must change together.
constexpr float kBladeDegreesPerSecond = 240.0f;
constexpr float kDecalFadeSeconds = 0.1f;
constexpr int kDecalOpacityStep = 10;

void SetOutlineFixture(b2FixtureDef& fixture) {
    fixture.friction = 1.0f;
    fixture.restitution = 0.0f;
    fixture.density = 10.0f;
    // The category and mask limit the outline to ragdoll bones. Group 0 leaves the decision to
    // these bits.
    fixture.filter.categoryBits = Collision::Trap;
    fixture.filter.maskBits = Collision::Bone;
    fixture.filter.groupIndex = 0;
}

}  // namespace

Saw::Saw(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context)
    : RotatingTrap(descriptor, context),
      m_bloodFrames{"circular_saw_Blood_01.png", "circular_saw_Blood_02.png", "circular_saw_Blood_03.png",
                    "circular_saw_Blood_04.png"} {}

Saw::~Saw() {
    m_sawTriggerEntity.reset();
    if (m_sawSprite != nullptr) m_sawSprite->release();  // it stays with its segment's layer
}

bool Saw::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<Saw>(kKind), {"saw"}, nullptr);
}

bool Saw::init() {
    // Leaves before any sprite, sensor or body is made.
    if (m_context && m_context->preload) return false;
    if (!RotatingTrap::init()) return false;
    m_sawTriggerEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    PhxCharacterTrigger sensor(kSensorRadius, true);
    m_sawTriggerEntity->CreateBody(sensor);

    m_sawSprite = CreateSprite("circular_saw.png");
    // This reference is released in the destructor and keeps the pointer valid even if the layer
    // lets go of the sprite first.
    m_sawSprite->retain();
    if (m_layer != nullptr) m_layer->AddSprite(m_sawSprite, 2, 1);
    // Positive rotation is clockwise in cocos2d, so -360 turns the blade counter-clockwise.
    m_sawSprite->runAction(engine::CCRepeatForever::create(engine::CCRotateBy::create(kTurnSeconds, -360.0f)));
    engine::CCSprite* hub = CreateSprite(kHubFrames[Random::Int(0, 3)]);
    const engine::CCSize size = m_sawSprite->getContentSize();
    // A child's position counts from its parent's lower left corner, so half the size is the
    // blade's centre.
    hub->setPosition(engine::CCPoint(size.width * 0.5f, size.height * 0.5f));
    m_sawSprite->addChild(hub);
    m_angularSpeed = 4.1887903f;

    // The outline that turns with the blade after a hit. Geometry without the saw's outlines gives a
    // saw without it: the sensor still hits.
    ElementContainer* shapes = LevelShapes::Instance();
    const bool loaded = shapes->IsInited();
    const ElementContainer::ElementList* outlines = loaded ? shapes->GetElementGroup("saw") : nullptr;
    const XmlElement* origin = loaded ? shapes->GetElementById("saw") : nullptr;
    if (outlines != nullptr && !outlines->empty() && origin != nullptr) {
        PhxTrapBody body(b2_kinematicBody, outlines->front().get(), origin, 0, 0.0f);
        // The filter and material belong to the current fixture, so they are set again after each
        // added shape.
        SetOutlineFixture(body.CurrentFixture());
        for (size_t i = 1; i < outlines->size(); ++i) {
            body.AddSvgShape((*outlines)[i].get(), origin);
            SetOutlineFixture(body.CurrentFixture());
        }
        m_entity = std::make_unique<PhxEntity>(PhxKindTrap, this);
        m_entity->CreateBody(body);
        // Stays off until a hit; Update switches it on.
        m_entity->SetActive(false);
    }
    return true;
}

void Saw::setPosition(const engine::CCPoint& position) {
    RotatingTrap::setPosition(position);
    if (m_sawSprite != nullptr && m_context) m_sawSprite->setPosition(m_context->localPosition);
    MoveSensorTo(position);
}

engine::CCPoint Saw::SawWorldPosition() const {
    if (m_sawSprite == nullptr || !m_context) return getPosition();
    // Adds the blade's offset from the trap, taken in layer coordinates, to the trap's world
    // position. With the trap at world (500, 300) and local (100, 300), a blade at local (100,
    // 383) is at world (500, 383).
    return getPosition() + m_sawSprite->getPosition() - m_context->localPosition;
}

void Saw::MoveSensorTo(const engine::CCPoint& worldPoint) {
    if (!m_sawTriggerEntity) return;
    if (b2Body* body = m_sawTriggerEntity->GetBody()) {
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(worldPoint);
        PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), 0.0f);
    }
}

void Saw::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (!m_armed) return;
    CharacterBase* character = GetContactCharacter(contact);
    if (character == nullptr || WasHit(character)) return;
    // The trap's other bodies can report contacts too; only the sensor's count as a hit.
    if (!Touches(contact, m_sawTriggerEntity.get())) return;
    // Marked before the attack, so a further contact of the same character is turned away by the
    // check above.
    MarkHit(character);
    // Equal start and next angles are the signal for UpdateDecals to begin a new series.
    m_decalStartAngle = m_degreesSinceDecal = m_nextDecalAngle = 0.0f;
    if (ShouldShowBlood()) SoundManager::Instance().PlayEffect("saw_hit");
    Attack(character, kKnockDown, nullptr);
}

void Saw::Update(float dt) {
    RotatingTrap::Update(dt);
    std::vector<CharacterBase*> forget;
    // Works on a copy and collects the expired characters, so the hit list does not change while
    // it is being walked.
    for (CharacterBase* character : std::vector<CharacterBase*>(m_hitList)) {
        const float t = AddContactTime(character, dt);
        if (t >= kForgetSeconds) {
            forget.push_back(character);
        } else if (t <= kOutlineSeconds) {
            if (m_entity) {
                const bool wasActive = m_entity->IsActive();
                m_entity->SetActive(true);
                b2Body* body = m_entity->GetBody();
                // The step that switches the body on does not place it; from the next step on it
                // is put onto the blade.
                if (wasActive && body != nullptr && m_sawSprite != nullptr) {
                    const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(SawWorldPosition());
                    // Sprite rotation is in clockwise degrees and Box2D angles are in
                    // counter-clockwise radians, hence the minus: a sprite at -90 degrees gives a
                    // body angle of pi/2.
                    PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y),
                                               -m_sawSprite->getRotation() * kPi / 180.0f);
                    // The transform sets where the body is; the velocity is what the contact
                    // solver uses to push the bones it touches.
                    body->SetAngularVelocity(m_angularSpeed * 0.5f);
                }
            }
        } else if (m_entity) {
            m_entity->SetActive(false);
        }
    }
    for (CharacterBase* character : forget) ForgetHit(character);
    if (ShouldShowBlood() && !m_hitList.empty()) UpdateDecals(dt);
    // Follows the armed state every step, so a disarmed saw has its sensor switched off.
    if (m_sawTriggerEntity) m_sawTriggerEntity->SetActive(m_armed);
}

void Saw::UpdateDecals(float dt) {
    const int limit = Random::Int(90, 200);
    // The distance between the angles is the number of decals times 55.36. The limit is drawn anew
    // on every call: one decal (55.36) is always below it, two (110.72) or three (166.08) pass
    // only on some draws, and four (221.44) never pass, so a hit leaves at most four. A step that
    // fails the test adds no degrees either, which only delays the next decal.
    if (std::fabs(m_decalStartAngle - m_nextDecalAngle) >= static_cast<float>(limit)) return;
    if (m_decalStartAngle == m_nextDecalAngle) {
        const engine::CCPoint d = getPosition() - m_hitList.back()->getPosition();
        // The angle runs clockwise from straight above the saw: a victim above gives 0, one to the
        // right gives 90.
        const float a = engine::ccpAngleSigned(d, engine::CCPoint(0.0f, -1.0f)) * 180.0f / kPi;
        const float rotation = m_sawSprite != nullptr ? std::fmod(m_sawSprite->getRotation(), 360.0f) : 0.0f;
        // The blade's rotation is taken off because the decal is its child. For a victim at 90 and
        // a blade at -100 degrees, 190 / 27.68 rounds to 7 and the start is 193.76. A decal step
        // is two grid steps, so the following decals stay on the same grid.
        const float start = std::round((a - rotation) / kDecalGridDegrees) * kDecalGridDegrees;
        m_decalStartAngle = m_nextDecalAngle = start;
        m_degreesSinceDecal = 0.0f;
        MakeDecal(dt);
    } else if (m_degreesSinceDecal >= kDecalStepDegrees) {
        MakeDecal(dt);
    } else {
        // At 240 degrees per second the 55.36 degrees between two decals take about 0.23 s.
        m_degreesSinceDecal += dt * kBladeDegreesPerSecond;
    }
}

void Saw::MakeDecal(float dt) {
    if (m_sawSprite == nullptr) return;
    engine::CCSprite* decal = CreateSprite(m_bloodFrames[static_cast<size_t>(Random::Int(0, 4))]);
    decal->setRotation(m_nextDecalAngle);
    const engine::CCSize size = decal->getContentSize();
    // Uses the decal's own size, so it is centred on the blade only when both frames have the same
    // size.
    decal->setPosition(engine::CCPoint(size.width * 0.5f, size.height * 0.5f));
    m_sawSprite->addChild(decal);
    // Flipping a sprite does not flip its children, so the decal has to copy it.
    decal->setFlipX(m_sawSprite->isFlipX());
    decal->setOpacity(0);
    decal->runAction(engine::CCFadeTo::create(kDecalFadeSeconds, static_cast<GLubyte>(m_decalOpacity)));
    m_decals.push_back(decal);
    // Later decals fade in fainter; past the faintest they stay invisible.
    m_decalOpacity = std::max(0, m_decalOpacity - kDecalOpacityStep);
    m_nextDecalAngle -= kDecalStepDegrees;
    // Starts with the current step's turn already counted: about 4 degrees for a step of 0.0166 s.
    m_degreesSinceDecal = dt * kBladeDegreesPerSecond;
}

std::vector<engine::CCSprite*> Saw::GetDecals() const { return m_decals; }

void Saw::SetFlippedY(bool flipped) {
    RotatingTrap::SetFlippedY(flipped);
    // Only flipping is handled: a later call with false leaves the blade mirrored and turning
    // clockwise.
    if (!flipped || m_sawSprite == nullptr) return;
    m_sawSprite->setFlipX(true);
    // Left running together, the two opposite turns of equal length would cancel out and the blade
    // would stand still.
    m_sawSprite->stopAllActions();  // the clockwise turn replaces the counter-clockwise one
    m_sawSprite->runAction(engine::CCRepeatForever::create(engine::CCRotateBy::create(kTurnSeconds, 360.0f)));
}

void Saw::SetArmed(bool armed) {
    RotatingTrap::SetArmed(armed);
    if (m_sawSprite == nullptr) return;
    if (armed)
        m_sawSprite->resumeSchedulerAndActions();
    else
        m_sawSprite->pauseSchedulerAndActions();
}

void Saw::OnPause(bool paused) {
    // A saw that is already disarmed is not marked, so the resume can't arm a saw that was off
    // before the pause.
    if (m_pausedByRegistry || !m_armed) return;
    // The call is virtual, so a derived saw also stops its own motion.
    SetArmed(!paused);
    m_pausedByRegistry = true;
}

void Saw::OnResume(bool running) {
    if (!m_pausedByRegistry) return;
    SetArmed(running);
    // The mark stays until a resume with running set, so a resume without it leaves the saw
    // disarmed and waiting.
    m_pausedByRegistry = !running;
}

namespace {
const bool registered = Saw::Register();
}  // namespace

}  // namespace game
