/*
 * Drives the run: every step it writes the forward speed to the body, keeps the run sound going
 * and looks for reasons to leave. A drop below the entry height leads to the fall, and an enemy in
 * range that stops the hero leads to the battle idle, at once or after a short chase. Strikes and
 * hits are handled inside the state, with the run animation queued again behind them. The speed
 * climbs from zero after a standstill and otherwise begins at the run speed.
 */
#include "Game/Hero/HeroMove.h"

#include <string>

#include "Game/Assets/SoundManager.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

namespace {

constexpr float RunBlend = 0.2f;    // seconds
constexpr float ShortBlend = 0.1f;  // seconds
constexpr int SecondHalfFrame = 20;  // the run loop resumes here after the first attack
const std::string RunSound = "hero_run";  // asked for every step of the run
const b2Vec2 AttackPush(10.0f, 0.0f);  // N·s
const engine::CCPoint NoOffset(0.0f, 0.0f);

const bool registered = HeroStateFactory::Register(CharStateMove, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroMove>(id, owner);
});

}  // namespace

HeroMove::HeroMove(CharacterStateId id, Character* owner) : HeroState(id, owner) {}

void HeroMove::OnEnter() {
    const auto* start = GetDataAs<GenericData<int>>();
    // Data passed with the state change picks the loop's first frame; the start from a standstill
    // does not use it.
    const int startFrame = start != nullptr ? start->value : 0;
    b2Body* body = m_owner->GetBody();
    m_entryHeight = body != nullptr ? body->GetPosition().y : 0.0f;
    m_speed = m_owner->GetRunSpeed();
    StateMachine& machine = m_owner->GetStateMachine();
    if (machine.GetPreviousStateId() == CharStateRunningIdle) {
        // From a standstill: the start of the run, then the loop.
        if (FTCAnimationHandle* handle = m_owner->PlayAnimation(AnimRunStart, FTCCharacter::kKeepWhenSame, ShortBlend))
            handle->endCallback = FTCAnimationCallback(this, &HeroMove::OnStartAnimationEnd);
        m_speed = 0.0f;
    } else {
        m_owner->PlayAnimation(AnimRun, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, RunBlend, NoOffset,
                               startFrame);
    }
    m_attacking = false;
    m_engageTime = 0.0f;
    // The jump state uses this to free its air jump for the next airtime.
    if (CharacterFSMState* previous = machine.GetPreviousState()) previous->SetEvent(CharacterEvents::Interrupted);
}

void HeroMove::Update(float dt) {
    b2Body* body = m_owner->GetBody();
    if (body != nullptr) PhysicsWorld::SetLinearVelocity(body, b2Vec2(m_speed, body->GetLinearVelocity().y));
    SoundManager::Instance().PlayOwnedEffect(SoundManager::kHeroRunKey, RunSound, true);
    // The reference height is fixed at entry: entered at 3 m, he falls once below 2.8 m, even if
    // he climbed higher in between.
    if (body != nullptr && m_entryHeight - body->GetPosition().y > FallDrop) m_owner->SetState(CharStateFall);
    // A step of 1/60 s adds 0.25 m/s, so a run speed of 9 takes about 36 steps. The last addition
    // may pass the run speed by less than one such step, and that excess stays until the next
    // entry.
    if (m_speed < m_owner->GetRunSpeed()) m_speed += Acceleration * dt;

    IEnemyQueries& enemies = IEnemyQueries::Instance();
    bool inRange = false;
    CharacterBase* enemy = enemies.FindNearestAhead(m_owner, inRange);
    if (enemy != nullptr && enemies.IsInAttackRange(m_owner, enemy, 0.0f) && enemies.StopsHero(enemy)) {
        b2Body* enemyBody = enemy->GetBody();
        // An enemy without a body counts as standing, and one running left has a negative speed,
        // so both are below the limit.
        const float enemySpeed = enemyBody != nullptr ? enemyBody->GetLinearVelocity().x : 0.0f;
        // An enemy that stands or comes on stops the hero at once; one running away is followed a while.
        if (m_engageTime >= EngageDelay || enemySpeed < EnemyStopSpeed) m_owner->SetState(CharStateBattleIdle);
        // Added after the test: with steps of 0.1 s a fleeing enemy is followed for two steps and
        // stops him on the third, when the count has reached 0.2.
        m_engageTime += dt;
        return;
    }
    m_engageTime = 0.0f;
}

void HeroMove::OnExit() {
    SoundManager::Instance().StopOwnedEffect(SoundManager::kHeroRunKey, RunSound);
    if (m_attacking) m_owner->FinishAttack();
}

bool HeroMove::SetEvent(CharacterEvents event) {
    switch (event) {
        case CharacterEvents::Attack:
            if (!m_owner->CanAttack()) return false;
            Attack();
            return true;
        case CharacterEvents::Hit:
            // A flinch, and the run goes on.
            m_owner->PlayAnimation(AnimRunHit, FTCCharacter::kKeepWhenSame, ShortBlend);
            m_owner->PlayAnimation(AnimRun, FTCCharacter::kLoop | FTCCharacter::kQueue, ShortBlend);
            m_owner->FinishAttack();
            m_attacking = false;
            return true;
        default:
            return false;
    }
}

void HeroMove::Attack() {
    // Each half of the run loop has its own strike; the run resumes in the half that follows it.
    FTCCharacter* skeleton = m_owner->GetSkeleton();
    // Frame 19 still gives strike A and resumes at 20; frame 20 gives strike B and resumes at 0.
    // Without a skeleton the frame counts as 0.
    const int frame = skeleton != nullptr ? skeleton->GetState().currentFrame : 0;
    const bool secondHalf = frame > SecondAttackFrame;
    const int resumeFrame = secondHalf ? 0 : SecondHalfFrame;
    m_attacking = m_owner->StartAttack(secondHalf ? AnimRunAttackB : AnimRunAttackA,
                                       secondHalf ? AnimRunAttackB : AnimRunAttackA, AttackPush, [this, resumeFrame] {
                                           // The strike may end after another state has taken
                                           // over, and the run loop must not be queued on top of
                                           // that state's animation.
                                           if (m_owner->GetCurrentState() == this)
                                               m_owner->PlayAnimation(AnimRun, FTCCharacter::kLoop | FTCCharacter::kQueue,
                                                                      ShortBlend, NoOffset, resumeFrame);
                                           m_attacking = false;
                                       });
}

void HeroMove::OnStartAnimationEnd(void*, FTCAnimationEventArgs&) {
    if (m_owner->GetCurrentState() == this)
        m_owner->PlayAnimation(AnimRun, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, RunBlend);
}

}  // namespace game
