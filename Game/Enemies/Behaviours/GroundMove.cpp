/*
 * Steers the owner by picking a target point, then setting the body's velocity toward it. Each
 * update first asks the registry for an attack position, then for a patrol position, and gives up
 * with battle idle when neither comes. The registry searches also get m_direction, which this
 * class itself sets nowhere and from which velocity and facing are taken.
 */
#include "Game/Enemies/Behaviours/GroundMove.h"

#include <optional>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/Random.h"

namespace game {

using engine::CCPoint;

void GroundMove::OnEnter(const std::shared_ptr<void>&) {
    // The old target is dropped, but the replan timer is not: it keeps adding up over separate
    // visits to the state.
    m_hasTarget = false;
    if (m_replanInterval == 0.0f) m_replanInterval = Random::Float(1.0f, 3.0f);
}

void GroundMove::OnExit() {
    // Update sets the figure's playback speed to suit walking, and other animations would inherit
    // it without this reset.
    if (FTCCharacter* figure = m_owner->GetSkeleton()) figure->GetState().speed = 1.0f;
}

int GroundMove::Update(float dt) {
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    EnemyRegistry& registry = EnemyRegistry::Instance();
    float threshold = 0.0f;
    bool planned = false;
    if (hero != nullptr) {
        const CharacterStateId heroState = hero->GetCurrentStateId();
        // The attack position is only looked for near the hero: it declines him beyond
        // ApproachRange itself.
        if (heroState != CharStateJump && heroState != CharStateFall) {
            if (std::optional<CCPoint> point = registry.FindAttackPosition(hero, m_owner, m_direction)) {
                m_target = *point;
                m_hasTarget = true;
                threshold = 0.0f;
                planned = true;
            }
        }
    }
    if (!planned) {
        // The wait applies only while there is no target; with one, the patrol search runs on
        // every update and gets the current point to work from.
        if (m_replanTimer > m_replanInterval || m_hasTarget) {
            std::optional<CCPoint> current;
            if (m_hasTarget) current = m_target;
            if (std::optional<CCPoint> point = registry.FindPatrolPosition(m_owner, current, m_direction)) {
                m_target = *point;
                m_hasTarget = true;
                m_replanTimer = 0.0f;
                m_replanInterval = Random::Float(0.0f, 2.0f);
                threshold = 5.0f;
                planned = true;
            }
        }
        if (!planned) {
            m_hasTarget = false;
            m_owner->SetState(CharStateBattleIdle);
        }
    }

    if (m_hasTarget) {
        const CCPoint at = m_owner->getPosition();
        const float dx = at.x - m_target.x;
        const float dy = at.y - m_target.y;
        const float d2 = dx * dx + dy * dy;
        const bool rightOfHero = hero != nullptr && at.x > hero->getPositionX();
        // Compared with a squared distance, so a threshold of 5 means about 2.2 units. A mostly
        // vertical direction, with an x part below 0.5, also stops the walk.
        const bool stop = (rightOfHero && d2 <= threshold) || (!rightOfHero && threshold == 0.0f && d2 == 0.0f) ||
                          std::fabs(m_direction.x) < 0.5f;
        b2Body* body = m_owner->GetBody();
        if (stop) {
            m_owner->SetState(CharStateBattleIdle);
            if (body != nullptr) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        } else {
            const float speed = m_owner->GetMoveSpeed();
            if (body != nullptr) body->SetLinearVelocity(b2Vec2(speed * m_direction.x, speed * m_direction.y));
            m_owner->SetFlipped(m_direction.x > 0.0f);
            m_run.Play(*m_owner, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f);
            if (FTCCharacter* figure = m_owner->GetSkeleton()) figure->GetState().speed = m_owner->GetMoveAnimationRate();
        }
    }
    m_replanTimer += dt;
    return 0;
}

}  // namespace game
