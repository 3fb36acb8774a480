/*
 * Carries an attacker's body to its target and back in two timed legs. Prepare fixes the leg
 * times, the starting points and the aim; Update then moves the body each step until the enemy
 * leaves the attack state or OnAttackEnd drops the attacker. Both legs share m_elapsed and
 * m_legStart, so Prepare has to run before each strike.
 */
#include "Game/Enemies/MeleeFromDistance.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

namespace {

// The share of a leg done; a leg of no length is done at once.
float LegShare(float elapsed, float duration) {
    if (duration <= 0.0f) return 1.0f;
    return elapsed / duration;
}

}  // namespace

MeleeFromDistance::MeleeFromDistance(float range, CharacterAnimationId animationId, float approachFactor)
    : m_range(range), m_approachFactor(approachFactor), m_animationId(animationId) {}

bool MeleeFromDistance::CanAttack(const AttackData& attack) {
    auto* enemy = dynamic_cast<Enemy*>(attack.attacker);
    if (enemy == nullptr || attack.target == nullptr) return false;
    const engine::CCPoint gap = EnemyRegistry::GetGap(enemy, attack.target);
    // Squares are compared, so no root is needed: a gap of 30 by 40 gives 2500 and is just within
    // a range of 50.
    return gap.x * gap.x + gap.y * gap.y <= m_range * m_range;
}

void MeleeFromDistance::Prepare(const AttackData& attack) {
    auto* enemy = dynamic_cast<Enemy*>(attack.attacker);
    if (enemy == nullptr) return;
    m_animation = enemy->GetRandomAnimation(m_animationId);
    m_attacker = enemy;
    // Without a figure or an animation both times stay zero, and LegShare then finishes each leg
    // at once.
    m_timeToHit = m_timeAfterHit = 0.0f;
    if (FTCCharacter* figure = enemy->GetSkeleton(); figure != nullptr && m_animation) {
        const float frame = figure->GetFrameDuration(m_animation->name);
        const int hitFrame = m_animation->hitFrame;
        m_timeToHit = frame * static_cast<float>(hitFrame);
        // With frames of 0.04 s, 25 frames and hit frame 10, the legs last 0.4 s and 0.6 s.
        m_timeAfterHit = frame * static_cast<float>(figure->Animations().GetFrameCount(m_animation->name) - hitFrame);
    }
    m_elapsed = 0.0f;
    b2Body* own = enemy->GetBody();
    m_origin = m_legStart = own != nullptr ? own->GetPosition() : b2Vec2(0.0f, 0.0f);
    m_target = attack.target;
    b2Body* body = m_target != nullptr ? m_target->GetBody() : nullptr;
    m_targetStart = body != nullptr ? body->GetPosition() : m_origin;
    // Aimed at half the height of the target's first box; a target without one is aimed at its origin.
    m_aimOffset = b2Vec2(0.0f, 0.0f);
    if (body != nullptr && body->GetFixtureList() != nullptr) {
        const b2AABB box = PhysicsWorld::FixtureBounds(body->GetFixtureList());
        m_aimOffset.y = (box.upperBound.y - box.lowerBound.y) * 0.5f;
    }
    m_approaching = true;
}

void MeleeFromDistance::Update(float dt) {
    if (m_attacker == nullptr || m_attacker->GetCurrentStateId() != CharStateAttack) return;
    b2Body* own = m_attacker->GetBody();
    b2Body* target = m_target != nullptr ? m_target->GetBody() : nullptr;
    if (own == nullptr || target == nullptr) return;
    const b2Vec2 p = target->GetPosition();
    if (m_approaching) {
        // Recomputed from the target's present place, so the line bends after a moving target.
        // With a factor of 0.8 and 5 m to go, the leg is 4 m.
        const b2Vec2 leg = m_approachFactor * (p + m_aimOffset - m_legStart);
        // Not capped at the whole leg: the step that passes the hit carries it on by its share of time.
        const b2Vec2 at = m_legStart + LegShare(m_elapsed, m_timeToHit) * leg;
        PhysicsWorld::SetTransform(own, at, 0.0f);
        if (m_elapsed >= m_timeToHit) {
            m_approaching = false;
            // The way back starts from the point actually reached, so the body does not jump
            // between legs.
            m_legStart = at;
            m_elapsed = 0.0f;
        }
        m_elapsed += dt;
        return;
    }
    // Only the target's sideways run shifts the end point: a hero who ran 2 m moves it by 2 m.
    const b2Vec2 destination = m_origin + b2Vec2(p.x - m_targetStart.x, 0.0f) + m_aimOffset;
    // The body is held at the end point until the attack is over.
    if (m_elapsed >= m_timeAfterHit) {
        PhysicsWorld::SetTransform(own, destination, 0.0f);
        return;
    }
    const float t = LegShare(m_elapsed, m_timeAfterHit);
    PhysicsWorld::SetTransform(own, m_legStart + t * (destination - m_legStart), 0.0f);
    m_elapsed += dt;
}

}  // namespace game
