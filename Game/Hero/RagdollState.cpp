/*
 * Turns the owner into a ragdoll on entry and then follows one of two courses on each update. A
 * hero who came from the death state waits for the end of the level; other owners, while alive,
 * are tested for standing up once the knock-down time has passed. The previous state picks the
 * mode of a newly started ragdoll, and the entry data, when there is any, brings the knock-down
 * time and the push. Without a knock-down time the owner is not stood up from here.
 */
#include "Game/Hero/RagdollState.h"

#include <cmath>

#include "Game/Characters/AttackData.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Characters/EnemyStateFactory.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

namespace {

const bool kRegistered = HeroStateFactory::Register(CharStateRagdoll, [](CharacterStateId, Character* owner) {
    return std::make_unique<RagdollState>(owner);
});

// An enemy's ragdoll only stands up or dies; the context stays with the caller.
const bool kEnemyRegistered =
    EnemyStateFactory::Instance().Register(CharStateRagdoll, [](std::unique_ptr<EnemyStateContext>& context) {
        auto state = std::make_unique<RagdollState>(context->owner);
        state->AddTransition(CharStateStandingUp);
        state->AddTransition(CharStateDeath);
        return std::unique_ptr<CharacterFSMState>(std::move(state));
    });

}  // namespace

RagdollState::RagdollState(CharacterBase* owner) : UniversalState(CharStateRagdoll, owner) {}

void RagdollState::OnEnter() {
    const CharacterStateId previous = m_owner->GetStateMachine().GetPreviousStateId();
    const unsigned mode = previous == CharStateDeath ? CharacterRagdoll::kModeDeath
                          : previous == CharStateHit ? CharacterRagdoll::kModeHit
                                                     : CharacterRagdoll::kModeOther;
    // A ragdoll still lying keeps the mode it was started with.
    if (!m_owner->IsRagdollActive()) m_owner->StartRagdoll(mode);

    m_elapsed = 0.0f;
    m_restTime = 0.0f;
    m_knockDown = 0.0f;
    // The cast is unchecked: whoever changes to this state must pass AttackData or nothing. With
    // nothing, the knock-down time stays 0.
    const std::shared_ptr<AttackData> attack = std::static_pointer_cast<AttackData>(GetData());
    if (attack) {
        m_knockDown = attack->knockDown;
        if (attack->zone) m_owner->ApplyRagdollHit(attack, previous == CharStateDeath);
    }
    m_gameOverPending = !m_owner->IsEnemy() && previous == CharStateDeath;
}

bool RagdollState::IsOwnerDead() const {
    // The hero's death is his run's health; he is never stood up while it is gone.
    return m_owner->IsDead() || (!m_owner->IsEnemy() && RunStatistics::Instance().IsDead());
}

void RagdollState::Update(float dt) {
    b2Body* body = m_owner->GetBody();
    if (body == nullptr) return;

    const b2Vec2 velocity = body->GetLinearVelocity();
    // Applied per update, not per second: 5 m/s becomes 2, then 0.8, while the vertical speed is
    // kept.
    if (std::fabs(velocity.y) < StillSpeed && body->GetType() != b2_staticBody)
        PhysicsWorld::SetLinearVelocity(body, b2Vec2(Damping * velocity.x, velocity.y));

    if (m_gameOverPending) {
        if (m_elapsed > GameOverDelay) {
            // Cleared first, so the level's end is asked for once per entry.
            m_gameOverPending = false;
            ICharacterWorld::Current().FinishLevel();
        }
    } else if (!IsOwnerDead() && m_knockDown > 0.0f && m_elapsed > m_knockDown) {
        CharacterRagdollBone* root = m_owner->GetRagdollRoot();
        b2Body* rootBody = root != nullptr ? root->GetBody() : nullptr;
        if (rootBody != nullptr && std::fabs(rootBody->GetLinearVelocity().y) < StillSpeed)
            m_restTime += dt;
        else
            m_restTime = 0.0f;

        // With a knock-down of 1.5 s nothing is tested before 1.5 s. After that, more than 0.5 s
        // of stillness is enough, and past 15 s the owner is stood up even if still moving.
        if (m_elapsed > LongestLying * m_knockDown || m_restTime > RestNeeded) {
            m_owner->StandUp(m_knockDown);
        } else if (rootBody != nullptr) {
            const b2Vec2 from = rootBody->GetPosition();
            const b2Vec2 to(from.x, from.y - ProbeLength);
            float distance = 0.0f;
            // Ground less than 0.1 m under the root bone is enough by itself, without waiting for
            // the rest time.
            if (ICharacterWorld::Current().RayCastGround(from, to, distance) && distance < GroundNear)
                m_owner->StandUp(m_knockDown);
        }
    }
    m_elapsed += dt;
}

}  // namespace game
