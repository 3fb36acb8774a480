/*
 * Holds the helpers that the hero's airborne states use for animation, velocity, the fight on
 * landing and sounds. The velocity helpers act on the owner's physics body and do nothing when it
 * is absent or static, so a state can call them without checking first. The landing helper depends
 * on m_landed, so the deriving state must raise that flag before calling it.
 */
#include "Game/Hero/HeroAirborneState.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

namespace {

constexpr float BlendTime = 0.1f;  // seconds
const char* const JumpSounds[] = {"hero_jump_01", "hero_jump_02"};
const char* const LandingSounds[] = {"hero_fall_01", "hero_fall_02", "hero_fall_03"};

}  // namespace

FTCAnimationHandle* HeroAirborneState::PlayLooped(CharacterAnimationId animation) {
    return m_owner->PlayAnimation(animation, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, BlendTime,
                                  engine::CCPoint(0.0f, 0.0f), 0);
}

FTCAnimationHandle* HeroAirborneState::PlayOnce(CharacterAnimationId animation) {
    return m_owner->PlayAnimation(animation, FTCCharacter::kKeepWhenSame, BlendTime, engine::CCPoint(0.0f, 0.0f), 0);
}

b2Body* HeroAirborneState::Body() const { return m_owner->GetBody(); }

float HeroAirborneState::VerticalSpeed() const {
    b2Body* body = Body();
    return body != nullptr ? body->GetLinearVelocity().y : 0.0f;
}

void HeroAirborneState::SetVelocity(float vx, float vy) {
    b2Body* body = Body();
    if (body != nullptr && body->GetType() != b2_staticBody) PhysicsWorld::SetLinearVelocity(body, b2Vec2(vx, vy));
}

// Setting a velocity replaces both components, so the current y is read back and written
// unchanged: with m_speedX 6 and a fall at -4 the body gets (6, -4). Passing 0 for y would cancel
// gravity's work at every step.
void HeroAirborneState::ApplyHorizontalSpeed() {
    // Every airborne step: the body is asked for once.
    b2Body* body = Body();
    if (body != nullptr && body->GetType() != b2_staticBody)
        PhysicsWorld::SetLinearVelocity(body, b2Vec2(m_speedX, body->GetLinearVelocity().y));
}

void HeroAirborneState::FightOnLanding() {
    if (!m_landed) return;
    IEnemyQueries& enemies = IEnemyQueries::Instance();
    bool inRange = false;  // the airborne states judge the range themselves
    CharacterBase* enemy = enemies.FindNearestAhead(m_owner, inRange);
    // All three checks must pass; otherwise this call leaves the state as it is.
    if (enemy != nullptr && enemies.IsInAttackRange(m_owner, enemy, 0.0f) && enemies.AllowsAirAttack(enemy))
        m_owner->SetState(CharStateBattleIdle);
}

void HeroAirborneState::SetGroundProbe(bool on) { m_owner->SetGroundProbeActive(on); }

bool HeroAirborneState::IsCurrent() const { return m_owner->GetCurrentState() == this; }

void HeroAirborneState::PlayJumpSound() { SoundManager::Instance().PlayEffect(JumpSounds[Random::Int(0, 2)]); }

void HeroAirborneState::PlayLandingSound() { SoundManager::Instance().PlayEffect(LandingSounds[Random::Int(0, 3)]); }

}  // namespace game
