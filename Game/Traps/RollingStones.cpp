/*
 * Drives a dynamic disc along the ground by its spin, while a separate sensor disc of the same
 * radius is moved onto it and decides who is struck. init builds both, CreateTrigger turns the
 * stone's body off, and OnTriggered sets flags that the next Update turns into motion. The contact
 * callbacks record the target and a stop request, which Update uses for the blood trail and for
 * slowing down.
 */
#include "Game/Traps/RollingStones.h"

#include <cmath>
#include <string>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/TriggerUserData.h"
#include "Game/Traps/RotatingTrap.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTrailDegreesPerSecond = 240.0f;
constexpr float kBlockedSpeed = 2.0f;   // m/s across, after the first second
constexpr float kSpinDecay = 0.9f;      // per step while slowing
constexpr float kSpinStopped = 0.05f;
constexpr float kLoopSpin = 0.5f;       // the rolling loop plays above it

b2Body* BodyOf(const std::unique_ptr<PhxEntity>& entity) { return entity ? entity->GetBody() : nullptr; }

// Asked for on every step the stone rolls: built once.
const std::string& RollingLoop() {
    static const std::string name = "rolling_stone_idle";
    return name;
}

// Box2D forbids switching a body while the world is stepping, so a request made then is dropped,
// not queued.
void SetEnabled(b2Body* body, bool enabled) {
    if (body != nullptr && body->IsEnabled() != enabled && !PhysicsWorld::IsLocked()) body->SetEnabled(enabled);
}

}  // namespace

RollingStones::~RollingStones() { m_hitZoneEntity.reset(); }

bool RollingStones::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<RollingStones>(kKind), {"rollingstone"}, nullptr);
}

bool RollingStones::init() {
    if (m_context && m_context->preload) return false;
    if (!Trap::init()) return false;
    m_radius = kRadius;
    engine::CCSprite* stone = CreateSprite("roling_stone.png");
    SetSprite(stone);
    if (m_layer != nullptr) m_layer->AddSprite(stone, 2, 1);

    m_hitZoneEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    // The zone senses heroes and enemies but pushes nobody; the solid disc below does the rolling.
    PhxCharacterTrigger zone(m_radius, true);
    zone.CurrentFixture().filter.categoryBits = Collision::StoneSensor;
    zone.CurrentFixture().filter.maskBits = Collision::Hero | Collision::Enemy;
    zone.CurrentFixture().filter.groupIndex = 0;
    m_hitZoneEntity->CreateBody(zone);

    PhxTrapBody body(b2_dynamicBody, m_radius, 0, 1.0f);
    b2FixtureDef& fixture = body.CurrentFixture();
    fixture.filter.categoryBits = Collision::RollingStone | Collision::StoneSensor;
    fixture.filter.maskBits = 0x1B00;  // stones, triggers, ground, bones
    fixture.filter.groupIndex = 0;
    // High friction turns spin into travel: without slipping, a 1 m radius at 16.5 radians per
    // second moves at 16.5 m/s.
    fixture.friction = 10.0f;
    fixture.restitution = 0.1f;
    fixture.density = 2.0f;
    m_entity = std::make_unique<PhxEntity>(PhxKindTrap, this);
    m_entity->CreateBody(body);

    // The presence of a property is what counts, whatever its value, and "left" wins over "follow"
    // when both are given.
    m_rollLeft = m_properties.count("left") != 0;
    m_followMode = m_properties.count("follow") != 0;
    m_spinSpeed = m_rollLeft ? kLeftSpin : (m_followMode ? kFollowSpin : kFastSpin);
    return true;
}

void RollingStones::CreateTrigger(const engine::CCPoint& worldPoint, const engine::CCPoint& localPoint) {
    Trap::CreateTrigger(worldPoint, localPoint);
    // Update sets the spin even before the trigger fires, so a body left on would roll away early.
    SetEnabled(BodyOf(m_entity), false);
}

// Sets flags alone; the sign, the body and the sprite are switched on by the next Update.
void RollingStones::OnTriggered() {
    m_rolling = true;
    m_warningPending = true;
}

void RollingStones::SwitchOff() {
    if (m_entity) m_entity->SetActive(false);
    if (m_sprite != nullptr) m_sprite->setVisible(false);
}

void RollingStones::Update(float dt) {
    if (m_warningPending) {
        ShowWarningSign(!m_rollLeft);
        m_warningPending = false;
    }
    b2Body* stone = BodyOf(m_entity);
    if (stone == nullptr) return;
    const b2Vec2& at = stone->GetPosition();
    const engine::CCPoint p = ScreenUtils::PhysicsToScreen(engine::CCPoint(at.x, at.y));
    if (m_sprite != nullptr && m_context) {
        // Turns a world position into one in the sprite's parent: with the trap at x 500 and local
        // x 20, a stone at 650 is drawn at 170.
        m_sprite->setPosition(p - getPosition() + m_context->localPosition);
        m_sprite->setRotation(-stone->GetAngle() * 180.0f / kPi);
    }
    // The zone has no motion of its own and must be moved here on every step; the angle is
    // irrelevant for a disc.
    if (b2Body* zone = BodyOf(m_hitZoneEntity)) PhysicsWorld::SetTransform(zone, at, 0.0f);
    if (stone->GetType() != b2_staticBody) {
        // Positive spin is counter-clockwise and rolls left. Setting it anew on each step keeps
        // friction from wearing it down, so m_spinSpeed alone decides when the stone slows.
        stone->SetAngularVelocity(m_rollLeft ? m_spinSpeed : -m_spinSpeed);
        if (m_spinSpeed != 0.0f) stone->SetAwake(true);
    }
    if (m_armed && m_rolling && m_spinSpeed > kLoopSpin)
        SoundManager::Instance().PlayOwnedEffect(RotatingTrap::IdleSoundOwner(), RollingLoop(), true);
    if (m_sprite != nullptr) m_sprite->setVisible(m_properties.count("alwaysvisible") != 0 || m_rolling);
    if (ShouldShowBlood() && WasHit(m_target)) UpdateTrail(dt);
    if (!m_rolling) return;

    // Switched on at each step and off again below while out of view, so a stone whose place comes
    // back into view reappears, but without spin.
    if (m_entity) m_entity->SetActive(true);
    ILevelObjectHost* host = ILevelObjectHost::Current();
    const float cx = host != nullptr ? host->GetCameraX() : 0.0f;
    const float width = m_sprite != nullptr ? m_sprite->getContentSize().width : 0.0f;
    // A whole sprite width is left as margin: with a width of 70 and a screen of 480, a stone
    // rolling right is gone beyond 550 from the camera, one rolling left below -70.
    const bool gone = m_rollLeft ? p.x - cx + width < 0.0f : p.x - cx - width > ScreenUtils::GetScreenSize().width;
    if (gone) {
        SwitchOff();
        m_spinSpeed = 0.0f;
    }
    // The first second is exempt because the stone starts from rest and would count as blocked.
    // Slowing from 16.5 takes 56 such steps to fall below 0.05 and become exactly 0.
    if ((m_rollTime > 1.0f && std::fabs(stone->GetLinearVelocity().x) < kBlockedSpeed) || m_stopRequested) {
        m_spinSpeed *= kSpinDecay;
        if (m_spinSpeed < kSpinStopped) {
            SoundManager::Instance().StopOwnedEffect(RotatingTrap::IdleSoundOwner(), RollingLoop());
            m_spinSpeed = 0.0f;
        }
        SetEnabled(BodyOf(m_hitZoneEntity), false);  // a slowing stone strikes nobody again
    }
    m_rollTime += dt;
}

// Paints overlays one step apart until the angle covered reaches a limit drawn anew on each call.
// Four overlays cover 221.44 degrees, above the highest limit, so one hit paints at most four.
void RollingStones::UpdateTrail(float dt) {
    const int limit = Random::Int(90, 200);
    if (std::fabs(m_trailStartAngle - m_trailAngle) >= static_cast<float>(limit)) return;
    // Equal angles mark a trail not yet begun; OnBeginContact restores that state by zeroing both.
    if (m_trailStartAngle == m_trailAngle) {
        const engine::CCPoint d = getPosition() - m_target->getPosition();
        const float a = engine::ccpAngleSigned(d, engine::CCPoint(0.0f, -1.0f)) * 180.0f / kPi;
        const float rotation = m_sprite != nullptr ? std::fmod(m_sprite->getRotation(), 360.0f) : 0.0f;
        // Snaps to the grid, which is half a trail step: 100 degrees is 3.61 units, rounds to 4
        // and gives 110.72.
        m_trailStartAngle = m_trailAngle = std::round((a - rotation) / kTrailGridDegrees) * kTrailGridDegrees;
        m_trailProgress = 0.0f;
        AddTrailOverlay();
    } else if (!(m_trailProgress < kTrailStepDegrees)) {
        AddTrailOverlay();
    }
    m_trailProgress += kTrailDegreesPerSecond * dt;
}

void RollingStones::AddTrailOverlay() {
    if (m_sprite != nullptr) {
        engine::CCSprite* overlay = CreateSprite(m_bloodSprites[static_cast<size_t>(Random::Int(0, 4))]);
        overlay->setRotation(m_trailAngle);
        const engine::CCSize size = overlay->getContentSize();
        // Half its own size puts a centred overlay's lower left corner on that of the stone
        // sprite, so both pictures line up.
        overlay->setPosition(engine::CCPoint(size.width * 0.5f, size.height * 0.5f));
        m_sprite->addChild(overlay);
        overlay->setFlipX(m_sprite->isFlipX());
        overlay->setOpacity(0);
        overlay->runAction(engine::CCFadeTo::create(0.1f, m_trailOpacity));
        m_trail.push_back(overlay);
    }
    m_trailOpacity = static_cast<uint8_t>(m_trailOpacity - 10);
    m_trailAngle -= kTrailStepDegrees;
    m_trailProgress = 0.0f;
}

void RollingStones::OnPreSolve(PhxEntity*, b2Contact* contact) {
    CharacterBase* character = GetContactCharacter(contact);
    // Box2D enables a contact again on the next step, so this has to be repeated in each pre-solve
    // call.
    if (character != nullptr && character->IsEnemy() && Touches(contact, m_entity.get())) contact->SetEnabled(false);
}

void RollingStones::OnBeginContact(PhxEntity* other, b2Contact* contact) {
    Trap::OnBeginContact(other, contact);
    if (m_rolling && m_armed) {
        // Replaced on each contact while rolling and armed, and null when no living character
        // takes part; the dead-zone test below relies on that null.
        m_target = GetContactCharacter(contact);
        if (m_target != nullptr && !WasHit(m_target) && Touches(contact, m_hitZoneEntity.get())) {
            MarkHit(m_target);
            Attack(m_target, kKnockDown, nullptr);
            m_trailStartAngle = m_trailProgress = m_trailAngle = 0.0f;
            if (ShouldShowBlood()) SoundManager::Instance().PlayEffect("minotaur_run_attack");
        }
    }
    IContactListener* owner = other != nullptr ? other->GetOwner() : nullptr;
    if (m_target == nullptr && other != nullptr && other->GetKind() == PhxKindTrigger) {
        auto* trigger = dynamic_cast<TriggerUserData*>(owner);
        if (trigger != nullptr && trigger->type == TriggerDeadZone) SwitchOff();
    }
    auto* stone = dynamic_cast<RollingStones*>(owner);
    // Nothing here clears the request, so Update keeps slowing the stone until its spin is 0.
    if (stone != nullptr && stone != this) m_stopRequested = true;
}

void RollingStones::OnRemove() {
    Trap::OnRemove();
    // The effect is a loop and would play on after the stone has gone.
    SoundManager::Instance().StopOwnedEffect(RotatingTrap::IdleSoundOwner(), RollingLoop());
}

namespace {
const bool registered = RollingStones::Register();
}  // namespace

}  // namespace game
