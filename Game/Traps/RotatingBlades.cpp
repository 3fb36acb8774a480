/*
 * Turns two opposite blade sprites by endless rotate actions and lets the physics bodies copy
 * them, so the sprites lead and the bodies follow. Two sensors, placed in Update, detect
 * characters; OnBeginContact strikes and marks them. Update then ages each hit: the solid blades,
 * which collide with bones, are on for a short time, then off, until the character is forgotten
 * and can be struck again. Unarming pauses the sprite actions and so stops everything that follows
 * them.
 */
#include "Game/Traps/RotatingBlades.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/Random.h"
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
constexpr float kTwoPi = 6.2831855f;

// Works on the body's current fixture, so it must run right after each shape is added and before
// the next one.
void SetBladeFixture(BodyDesc& body, const XmlElement* outline) {
    b2FixtureDef& fixture = body.CurrentFixture();
    fixture.filter.groupIndex = 0;
    fixture.filter.categoryBits = Collision::Trap;
    fixture.filter.maskBits = Collision::Bone;
    fixture.friction = 0.1f;
    fixture.restitution = 0.2f;
    body.SetFixtureUserData(outline->GetProperty("type", ""));
}

}  // namespace

RotatingBlades::~RotatingBlades() {
    m_secondTriggerEntity.reset();
    m_firstTriggerEntity.reset();
    m_secondBladeEntity.reset();
    for (engine::CCSprite* blade : {m_firstBlade, m_secondBlade})
        if (blade != nullptr) blade->release();  // they stay with their segment's layer
}

bool RotatingBlades::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<RotatingBlades>(kKind), {"rotatingblades"},
                                             nullptr);
}

// The constructor takes the first outline and the loop adds the rest, all measured from the same
// origin. Null comes back when there is no outline or no origin.
std::unique_ptr<BodyDesc> RotatingBlades::BuildBladeBody(const std::vector<std::unique_ptr<XmlElement>>& outlines,
                                                         const XmlElement* origin) {
    if (outlines.empty() || origin == nullptr) return nullptr;
    auto body = std::make_unique<PhxTrapBody>(b2_kinematicBody, outlines.front().get(), origin, Collision::Bone, 0.0f);
    SetBladeFixture(*body, outlines.front().get());
    for (size_t i = 1; i < outlines.size(); ++i) {
        body->AddSvgShape(outlines[i].get(), origin);
        SetBladeFixture(*body, outlines[i].get());
    }
    return body;
}

// Returns a blade holding one extra reference, which the destructor releases. The blood comes back
// through the parameter without a reference of its own: as a child it lives as long as the blade
// keeps it.
engine::CCSprite* RotatingBlades::MakeBlade(float rotation, engine::CCSprite*& blood) {
    engine::CCSprite* blade = CreateSprite("machete_do.png");
    blade->retain();
    if (m_layer != nullptr) m_layer->AddSprite(blade, 2, 1);
    // The sprite turns about its anchor, so this point is the hub that both blades share.
    blade->setAnchorPoint(engine::CCPoint(0.35f, 0.95f));
    blade->setRotation(rotation);
    blood = CreateSprite("machete_do_Blood.png");
    blood->setAnchorPoint(engine::CCPoint(0.0f, 0.0f));
    blood->setVisible(false);
    blade->addChild(blood);
    return blade;
}

bool RotatingBlades::init() {
    if (m_context && m_context->preload) return false;
    if (!RotatingTrap::init()) return false;
    m_turnPeriod = m_descriptor.GetParameter(0).ValueAt(m_level);
    // Must describe the same turn as the sprite actions below: a period of 2 s gives about 3.14
    // radians per second.
    m_angularSpeed = kTwoPi / m_turnPeriod;

    // Geometry without the blades' outlines gives blades that turn but touch nothing.
    ElementContainer* shapes = LevelShapes::Instance();
    const bool loaded = shapes->IsInited();
    const ElementContainer::ElementList* outlines = loaded ? shapes->GetElementGroup("rotatingblades") : nullptr;
    const XmlElement* origin = loaded ? shapes->GetElementById("rotatingblades") : nullptr;
    const XmlElement* zone = loaded ? shapes->GetElementById("rotatingblades_trigger") : nullptr;
    if (outlines != nullptr && origin != nullptr) {
        if (std::unique_ptr<BodyDesc> body = BuildBladeBody(*outlines, origin)) {
            m_entity = std::make_unique<PhxEntity>(PhxKindTrap, this);
            m_entity->CreateBody(body);
        }
        // Built a second time because each blade needs a body of its own.
        if (std::unique_ptr<BodyDesc> body = BuildBladeBody(*outlines, origin)) {
            m_secondBladeEntity = std::make_unique<PhxEntity>(PhxKindTrap, this);
            m_secondBladeEntity->CreateBody(body);
        }
    }

    m_firstBlade = MakeBlade(180.0f, m_firstBlood);
    // A negative angle turns the sprite counter-clockwise, which matches the positive angular
    // speed given to the solid bodies.
    m_firstTurn = m_firstBlade->runAction(
        engine::CCRepeatForever::create(engine::CCRotateBy::create(m_turnPeriod, -360.0f)));
    m_secondBlade = MakeBlade(0.0f, m_secondBlood);
    m_secondTurn = m_secondBlade->runAction(
        engine::CCRepeatForever::create(engine::CCRotateBy::create(m_turnPeriod, -360.0f)));

    // Both sensors use the same outline; they come to lie on opposite sides once Update gives them
    // their blades' rotations.
    if (zone != nullptr && origin != nullptr) {
        m_firstTriggerEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
        PhxCharacterTrigger first(zone, origin, true);
        m_firstTriggerEntity->CreateBody(first);
        m_secondTriggerEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
        PhxCharacterTrigger second(zone, origin, true);
        m_secondTriggerEntity->CreateBody(second);
    }

    if (m_randomInitialRotation) {
        const float r = Random::Float(0.0f, m_turnPeriod);
        for (engine::CCAction* turn : {m_firstTurn, m_secondTurn}) {
            // An interval action treats its first step as its start and ignores the time passed
            // in, so an empty step goes first. Both actions then advance by the same r, which
            // keeps the blades opposite: r = 0.5 of a 2 s period turns each by 90 degrees.
            turn->step(0.0f);
            turn->step(r);
        }
    }
    return true;
}

void RotatingBlades::setPosition(const engine::CCPoint& position) {
    RotatingTrap::setPosition(position);
    if (!m_context) return;
    // Both hubs go to the same point; the half turn between the blades comes from their rotations
    // alone.
    for (engine::CCSprite* blade : {m_firstBlade, m_secondBlade})
        if (blade != nullptr) blade->setPosition(m_context->localPosition);
}

// Undoes the layer offset to get a world position, then converts to metres. The angle changes sign
// because sprites turn clockwise: a rotation of -90 becomes about 1.57 radians.
void RotatingBlades::PlaceOnBlade(b2Body* body, engine::CCSprite* blade) const {
    if (body == nullptr || blade == nullptr || !m_context) return;
    const engine::CCPoint world = blade->getPosition() + getPosition() - m_context->localPosition;
    const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(world);
    PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), -blade->getRotation() * kPi / 180.0f);
}

// An entity without a body answers with its own active flag, a missing entity with false.
bool RotatingBlades::IsOn(const PhxEntity* entity) {
    if (entity == nullptr) return false;
    const b2Body* body = entity->GetBody();
    return body != nullptr ? body->IsEnabled() : entity->IsActive();
}

void RotatingBlades::Update(float dt) {
    RotatingTrap::Update(dt);
    if (m_firstTriggerEntity) PlaceOnBlade(m_firstTriggerEntity->GetBody(), m_firstBlade);
    if (m_secondTriggerEntity) PlaceOnBlade(m_secondTriggerEntity->GetBody(), m_secondBlade);
    if (m_armed) SoundManager::Instance().PlayOwnedEffect(IdleSoundOwner(), IdleSound(), true);

    std::vector<CharacterBase*> forget;
    // Runs over a copy and puts off ForgetHit until after the loop, so the list being walked never
    // changes.
    for (CharacterBase* character : std::vector<CharacterBase*>(m_hitList)) {
        // The time since the hit picks the phase: up to kSolidSeconds the blades are solid, after
        // that they are off, and from kForgetSeconds the hit is dropped.
        const float t = AddContactTime(character, dt);
        if (t >= kForgetSeconds) {
            forget.push_back(character);
        } else if (t <= kSolidSeconds) {
            // Read before the bodies are switched on: the step that activates them does no
            // placing, which starts with the next one.
            const bool wasActive = m_entity && m_entity->IsActive();
            for (PhxEntity* blade : {m_entity.get(), m_secondBladeEntity.get()})
                if (blade != nullptr) blade->SetActive(true);
            if (wasActive) {
                const std::pair<PhxEntity*, engine::CCSprite*> pairs[] = {{m_entity.get(), m_firstBlade},
                                                                           {m_secondBladeEntity.get(), m_secondBlade}};
                for (const auto& [entity, sprite] : pairs) {
                    if (entity == nullptr || entity->GetBody() == nullptr) continue;
                    PlaceOnBlade(entity->GetBody(), sprite);
                    // Placing a body by its transform gives it no velocity; this lets the solver
                    // treat the blade as turning when bones touch it.
                    entity->GetBody()->SetAngularVelocity(m_angularSpeed);
                }
            }
        } else {
            for (PhxEntity* blade : {m_entity.get(), m_secondBladeEntity.get()})
                if (blade != nullptr) blade->SetActive(false);
        }
    }
    for (CharacterBase* character : forget) ForgetHit(character);
    // Sensors follow the armed state on every step, so an unarmed trap stops detecting from its
    // next Update.
    for (PhxEntity* trigger : {m_firstTriggerEntity.get(), m_secondTriggerEntity.get()})
        if (trigger != nullptr) trigger->SetActive(m_armed);
}

void RotatingBlades::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (!m_armed || !IsOn(m_firstTriggerEntity.get()) || !IsOn(m_secondTriggerEntity.get())) return;
    CharacterBase* character = GetContactCharacter(contact);
    // A character still on the hit list is passed over, so a turning blade strikes it once until
    // Update forgets it.
    if (character == nullptr || WasHit(character)) return;
    const bool second = Touches(contact, m_secondTriggerEntity.get());
    if (!second && !Touches(contact, m_firstTriggerEntity.get())) return;
    MarkHit(character);
    Attack(character, kKnockDown, nullptr);
    if (!ShouldShowBlood()) return;
    SoundManager::Instance().PlayEffect("rotating_blades_hit");
    engine::CCSprite* blood = second ? m_firstBlood : m_secondBlood;
    if (blood != nullptr) blood->setVisible(true);
}

// The bodies take their angle from the sprites, so pausing the actions freezes the sensors' angle
// as well.
void RotatingBlades::SetArmed(bool armed) {
    RotatingTrap::SetArmed(armed);
    for (engine::CCSprite* blade : {m_firstBlade, m_secondBlade}) {
        if (blade == nullptr) continue;
        if (armed)
            blade->resumeSchedulerAndActions();
        else
            blade->pauseSchedulerAndActions();
    }
}

void RotatingBlades::OnPause(bool paused) {
    // A trap that was already unarmed is not marked here, so OnResume will not arm it by mistake.
    if (m_pausedByRegistry || !m_armed) return;
    SetArmed(!paused);
    m_pausedByRegistry = true;
}

void RotatingBlades::OnResume(bool running) {
    if (!m_pausedByRegistry) return;
    SetArmed(running);
    // Stays set when the trap is resumed without running, so a later call with true can still arm
    // it.
    m_pausedByRegistry = !running;
}

void RotatingBlades::OnRemove() {
    RotatingTrap::OnRemove();
    // Ends the loop that Update started, which would otherwise play on after the trap is removed.
    SoundManager::Instance().StopOwnedEffect(IdleSoundOwner(), IdleSound());
}

namespace {
const bool registered = RotatingBlades::Register();
}  // namespace

}  // namespace game
