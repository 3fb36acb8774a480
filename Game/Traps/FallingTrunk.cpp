/*
 * Swings a log as a small physics rig: a static bar, two rope bodies and the log, held together by
 * four revolute joints. The init method builds the rig, and Update pins bar and log beside the
 * trap until OnTriggered lets them go. A separate trigger body copies the log's pose, and
 * OnBeginContact strikes the characters it meets. Update then uses the time since a hit to set
 * what the log collides with, and moves the sprites to their bodies.
 */
#include "Game/Traps/FallingTrunk.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr float kPi = 3.1415927f;

// With group 0 Box2D goes by category and mask, and an empty mask refuses every partner. The rig's
// parts therefore never push each other or a character; only Update gives the log a mask for a
// while.
void SetTrunkFilter(b2FixtureDef& fixture) {
    fixture.filter.categoryBits = Collision::Trap;
    fixture.filter.maskBits = 0;
    fixture.filter.groupIndex = 0;
}

// Null for a missing entity as well as a missing body, so callers need one check.
b2Body* BodyOf(const std::unique_ptr<PhxEntity>& entity) { return entity ? entity->GetBody() : nullptr; }

// Places a static body unless it stands there already, bit for bit: placing it again would move no
// proxy. Only for a step in which the log is placed too (before or after, while the world is
// unlocked), which asks the world for new contacts as the body's placing would.
void PlaceStatic(b2Body* body, const b2Vec2& at, float angle) {
    // Compares bits because == takes 0.0 and -0.0 for equal.
    if (std::bit_cast<uint32_t>(body->GetPosition().x) == std::bit_cast<uint32_t>(at.x) &&
        std::bit_cast<uint32_t>(body->GetPosition().y) == std::bit_cast<uint32_t>(at.y) &&
        std::bit_cast<uint32_t>(body->GetAngle()) == std::bit_cast<uint32_t>(angle))
        return;
    PhysicsWorld::SetTransform(body, at, angle);
}

}  // namespace

FallingTrunk::~FallingTrunk() {
    m_hitZoneEntity.reset();
    m_anchorEntity.reset();  // each body takes its joints with it
    m_rightRopeEntity.reset();
    m_leftRopeEntity.reset();
    // Gives back the references init retained; the pointers are still null if init stopped before
    // making the sprites.
    for (engine::CCSprite* rope : {m_leftRopeSprite, m_rightRopeSprite})
        if (rope != nullptr) rope->release();  // they stay with their segment's layer
}

bool FallingTrunk::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<FallingTrunk>(kKind), {"fallingtrunk"}, nullptr);
}

bool FallingTrunk::init() {
    // A preload context ends here, before the trap makes its sprites or bodies.
    if (m_context && m_context->preload) return false;
    if (!Trap::init()) return false;
    engine::CCSprite* log = CreateSprite("log.png");
    SetSprite(log);
    if (m_layer != nullptr) m_layer->AddSprite(log, 2, 1);

    const engine::CCPoint ropeSize = ScreenUtils::PhysicsToScreen(engine::CCPoint(m_ropeWidth, m_ropeLength));
    // Retained because the layer owns the sprites too and may drop them while Update still uses
    // these pointers.
    for (engine::CCSprite** rope : {&m_leftRopeSprite, &m_rightRopeSprite}) {
        *rope = CreateSprite("decor_rope.png");
        (*rope)->retain();
        const engine::CCSize size = (*rope)->getContentSize();
        // A picture that failed to load has size zero, and dividing by it would give an infinite
        // scale.
        if (size.width > 0.0f) (*rope)->setScaleX(ropeSize.x / size.width);
        if (size.height > 0.0f) (*rope)->setScaleY(ropeSize.y / size.height);
        if (m_layer != nullptr) m_layer->AddSprite(*rope, 2, 1);
    }

    // Without its sheet the log still swings and strikes at the picture's size.
    engine::CCSize logSize = log->getContentSize();
    if (!(logSize.width > 0.0f) || !(logSize.height > 0.0f)) logSize = engine::CCSize(kLogWidth, kLogHeight);
    const engine::CCSize metres = ScreenUtils::ScreenToPhysicsVector(logSize);
    // Here s is the distance between the ropes. For a log 4 m wide it is 3.24, so the ropes hang
    // at -1.62 and 1.62, within the log body's half-width of 1.8.
    const float w = metres.width, h = metres.height, s = w * 0.81f, l = m_ropeLength;
    m_ropeSpacing = s;

    m_hitZoneEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    // Given more width than the log body, 0.6 w against 0.45 w, and the same height.
    PhxCharacterTrigger zone(b2Vec2(0.6f * w, 0.24f * h), b2Vec2(0.0f, 0.0f), true);
    m_hitZoneEntity->CreateBody(zone);

    PhxTrapBody logBody(b2_dynamicBody, b2Vec2(0.45f * w, 0.24f * h), 0, 1.0f);
    b2FixtureDef& logFixture = logBody.CurrentFixture();
    logFixture.friction = 0.2f;
    logFixture.restitution = 0.4f;
    // Fifty times the ropes' density, so the log's weight governs the swing.
    logFixture.density = 50.0f;
    SetTrunkFilter(logFixture);
    logBody.BodyDef().linearDamping = 0.75f;
    logBody.BodyDef().angularDamping = 0.0f;
    m_entity = std::make_unique<PhxEntity>(PhxKindTrap, this);
    m_entity->CreateBody(logBody);

    for (std::unique_ptr<PhxEntity>* rope : {&m_leftRopeEntity, &m_rightRopeEntity}) {
        PhxTrapBody ropeBody(b2_dynamicBody, b2Vec2(m_ropeWidth, 0.5f * l), 0, 1.0f);
        b2FixtureDef& fixture = ropeBody.CurrentFixture();
        fixture.friction = 0.2f;
        fixture.restitution = 0.4f;
        fixture.density = 1.0f;
        SetTrunkFilter(fixture);
        *rope = std::make_unique<PhxEntity>(PhxKindTrap, this);
        (*rope)->CreateBody(ropeBody);
    }

    PhxTrapBody anchorBody(b2_staticBody, b2Vec2(s, 0.1f), 0, 0.0f);
    b2FixtureDef& anchorFixture = anchorBody.CurrentFixture();
    anchorFixture.friction = 0.2f;
    anchorFixture.restitution = 0.0f;
    anchorFixture.density = 0.0f;
    SetTrunkFilter(anchorFixture);
    m_anchorEntity = std::make_unique<PhxEntity>(PhxKindTrap, this);
    m_anchorEntity->CreateBody(anchorBody);

    b2Body* logB = BodyOf(m_entity);
    b2Body* left = BodyOf(m_leftRopeEntity);
    b2Body* right = BodyOf(m_rightRopeEntity);
    b2Body* anchor = BodyOf(m_anchorEntity);
    // The bodies must stand in their hanging pose before the joints are made, since each joint
    // takes its anchors from the poses of that moment. With l = 30 and h = 1 a rope's centre is at
    // 15.25 and its lower end at 0.25, just below the log joint at 0.3.
    if (anchor != nullptr) anchor->SetTransform(b2Vec2(0.0f, l), 0.0f);
    if (left != nullptr) left->SetTransform(b2Vec2(-s / 2.0f, l / 2.0f + 0.3f * h - 0.05f), 0.0f);
    if (right != nullptr) right->SetTransform(b2Vec2(s / 2.0f, l / 2.0f + 0.3f * h - 0.05f), 0.0f);
    // Joints are made only when the world and all four bodies exist.
    if (b2World* world = PhysicsWorld::World(); world != nullptr && logB && left && right && anchor) {
        const struct {
            b2Body* a;
            b2Body* b;
            b2Vec2 at;
        } joints[] = {{logB, left, b2Vec2(-s / 2.0f, 0.3f * h)},
                      {logB, right, b2Vec2(s / 2.0f, 0.3f * h)},
                      {anchor, left, b2Vec2(-s / 2.0f, l)},
                      {anchor, right, b2Vec2(s / 2.0f, l)}};
        // Equal spacing at bar and log and equal rope lengths form a parallelogram, which keeps
        // the log level as it swings.
        for (const auto& joint : joints) {
            b2RevoluteJointDef def;
            def.Initialize(joint.a, joint.b, joint.at);
            world->CreateJoint(&def);
        }
    }
    // Only the property's presence counts; its value is not read.
    m_swingLeft = m_properties.count("left") != 0;
    setContentSize(logSize);
    return true;
}

// Sets flags and plays the sound; the next Update shows the sign and stops holding the log.
void FallingTrunk::OnTriggered() {
    m_released = true;
    m_warningPending = true;
    SoundManager::Instance().PlayEffect("goblincarriage_throw_bomb");
}

// Box2D angles are radians counter-clockwise, sprite rotation is degrees clockwise, hence the
// minus sign: a quarter turn of pi/2 becomes -90. The offset turns world coordinates into those of
// the sprite's layer.
void FallingTrunk::PlaceSprite(engine::CCSprite* sprite, const b2Body* body, const engine::CCPoint& offset) const {
    if (sprite == nullptr || body == nullptr) return;
    const b2Vec2& p = body->GetPosition();
    sprite->setPosition(ScreenUtils::PhysicsToScreen(engine::CCPoint(p.x, p.y)) + offset);
    sprite->setRotation(-body->GetAngle() * 180.0f / kPi);
}

// The order matters: the log is held first, then its filter is set, then the hit zone copies its
// pose, and the sprites follow last.
void FallingTrunk::Update(float dt) {
    if (m_warningPending) {
        ShowWarningSign(!m_swingLeft);
        m_warningPending = false;
    }
    b2Body* log = BodyOf(m_entity);
    bool logPlaced = false;
    if (!m_released && log != nullptr) {
        // Held beside the trap, the bar above it; the ropes hang between them on their joints.
        if (log->GetType() != b2_staticBody) log->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        const engine::CCPoint here = ScreenUtils::ScreenToPhysics(getPosition());
        if (b2Body* anchor = BodyOf(m_anchorEntity)) PlaceStatic(anchor, b2Vec2(here.x, here.y + m_ropeLength), 0.0f);
        // The log waits on the side it will swing from: for a trap at x = 100 that is 70, or 130
        // when it swings left.
        logPlaced = PhysicsWorld::SetTransform(log, b2Vec2(here.x + (m_swingLeft ? kWaitOffset : -kWaitOffset), here.y), 0.0f);
    }

    // The last listed victim's time decides whether the log bats ragdolls or lets everything by.
    float t = -1.0f;
    // Walks a copy, so a change to m_hitList during the calls cannot upset the loop. Each pass
    // overwrites t: times of 0.7 and then 0.1 leave 0.1, which makes the log solid again.
    for (CharacterBase* character : std::vector<CharacterBase*>(m_hitList)) t = AddContactTime(character, dt);
    // With no victims t stays -1 and the filter is left alone.
    if (t >= 0.0f && log != nullptr && log->GetFixtureList() != nullptr) {
        b2Filter filter;
        filter.groupIndex = 0;
        if (t <= kSolidSeconds) {
            filter.categoryBits = Collision::Trap;
            filter.maskBits = Collision::Bone;
            const std::map<int, bool>& switches = GraphicsSwitches::Instance();
            auto it = switches.find(kBoneMaskSwitch);
            // Enemies are added only when the switch is present and off; a missing switch keeps
            // bones alone.
            if (it != switches.end() && !it->second) filter.maskBits = Collision::Bone | Collision::Enemy;
        } else {
            filter.categoryBits = Collision::StoneSensor;
            filter.maskBits = 0;
        }
        // Going through SetFilterData also makes Box2D filter the log's existing contacts anew.
        log->GetFixtureList()->SetFilterData(filter);
    }

    if (log != nullptr) {
        if (b2Body* zone = BodyOf(m_hitZoneEntity)) {
            // The zone may skip an unchanged placing only if the log was placed in this step;
            // otherwise it is always placed.
            if (logPlaced)
                PlaceStatic(zone, log->GetPosition(), log->GetAngle());
            else
                PhysicsWorld::SetTransform(zone, log->GetPosition(), log->GetAngle());
        }
    }
    const bool shown = m_properties.count("alwaysvisible") != 0 || m_released;
    for (engine::CCSprite* sprite : {m_sprite, m_leftRopeSprite, m_rightRopeSprite})
        if (sprite != nullptr) sprite->setVisible(shown);
    if (!m_context) return;
    // For a trap at world x 900 and local x 100 the offset is -800, so a log at world x 950 is
    // drawn at 150 in the layer.
    const engine::CCPoint offset = m_context->localPosition - getPosition();
    PlaceSprite(m_sprite, log, offset);
    PlaceSprite(m_leftRopeSprite, BodyOf(m_leftRopeEntity), offset);
    PlaceSprite(m_rightRopeSprite, BodyOf(m_rightRopeEntity), offset);
}

void FallingTrunk::OnBeginContact(PhxEntity* other, b2Contact* contact) {
    Trap::OnBeginContact(other, contact);
    if (!m_armed) return;
    CharacterBase* character = GetContactCharacter(contact);
    if (character == nullptr || WasHit(character)) return;
    b2Body* log = BodyOf(m_entity);
    // Speed counts in either direction and must exceed 7 m/s. A character met by a slower log is
    // not marked, so a later contact can still strike it.
    if (log == nullptr || !(std::fabs(log->GetLinearVelocity().x) > kHitSpeed)) return;
    if (!Touches(contact, m_hitZoneEntity.get())) return;
    MarkHit(character);
    if (ShouldShowBlood() && m_sprite != nullptr) {
        ILevelObjectHost* host = ILevelObjectHost::Current();
        CharacterBase* hero = host != nullptr ? host->GetHero() : nullptr;
        // Without a hero the log is compared with x = 0.
        const float heroX = hero != nullptr ? hero->getPositionX() : 0.0f;
        // The log's place in the world, where the hero is measured (its sprite lives in the segment).
        const float logX = m_sprite->getPositionX() + getPositionX() - (m_context ? m_context->localPosition.x : 0.0f);
        // A log left of the hero shows blood on its right, otherwise on its left. The stain is a
        // child of the log's sprite, so it swings along, and each further bloody hit adds another.
        engine::CCSprite* blood = CreateSprite(logX < heroX ? "log_Blood_right.png" : "log_Blood_left.png");
        blood->setAnchorPoint(engine::CCPoint(0.0f, 0.0f));
        m_sprite->addChild(blood);
        SoundManager::Instance().PlayEffect("minotaur_run_attack");
    }
    Attack(character, kKnockDown, nullptr);
}

// Measured through the sprite's parents, because the log is drawn in the segment's layer and
// swings far from the trap. Without a sprite the base class decides.
bool FallingTrunk::CanBeRemoved() {
    if (m_sprite == nullptr) return GameObject::CanBeRemoved();
    return m_sprite->convertToWorldSpace(engine::CCPoint(0.0f, 0.0f)).x < m_visibleRect.origin.x;
}

namespace {
// Exists for its initialiser, which registers the trap during static initialisation.
const bool registered = FallingTrunk::Register();
}  // namespace

}  // namespace game
