/*
 * Runs one blow from the state's entry to its exit. OnEnter takes the attack data, lets
 * ChooseAttackType pick a type and hooks two callbacks to the animation's handle: the frame
 * callback leads to OnFrame, which strikes once at m_hitFrame, and the end callback leaves the
 * state. The data, the chosen type and the done and pause flags are shared between these calls, so
 * OnEnter must run before frames arrive.
 */
#include "Game/Enemies/Behaviours/StandardAttack.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyAttackType.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IUpdateListener.h"
#include "Game/Foundation/Random.h"

namespace game {

namespace {
constexpr int kTutorialPauseFrame = 6;
}  // namespace

StandardAttack::StandardAttack(Enemy* owner, AttackTypes attackTypes) : EnemyBehaviour(owner) {
    for (auto& type : attackTypes) {
        // The raw pointer is registered before the unique_ptr moves; the move leaves the object
        // where it is, so the pointer stays valid.
        if (auto* stepped = dynamic_cast<IUpdateListener*>(type.get())) owner->AddUpdateListener(stepped);
        m_attackTypes.push_back(std::move(type));
    }
}

// Defined here because the header only declares EnemyAttackType, and deleting the owned types
// needs the full class.
StandardAttack::~StandardAttack() = default;

void StandardAttack::OnEnter(const std::shared_ptr<void>& data) {
    // The cast from void is unchecked, so whoever enters this state with data must pass an
    // AttackData.
    m_data = std::static_pointer_cast<AttackData>(data);
    m_hitDone = false;
    if (m_data == nullptr || m_data->zone == nullptr) return;
    m_paused = false;
    m_pauseRequested = m_data->pauseAtFrame6;
    m_current = ChooseAttackType();
    if (m_current == nullptr) {
        m_owner->SetState(CharStateBattleIdle);
        return;
    }
    m_current->Prepare(*m_data);
    m_owner->ShowAlert(true);
    const std::shared_ptr<CharacterAnimation>& animation = m_current->GetAnimation();
    FTCAnimationHandle* handle =
        animation ? m_owner->PlayAnimationVariant(animation, FTCCharacter::kKeepWhenSame, 0.2f) : nullptr;
    m_hitFrame = animation ? m_owner->GetAnimationHitFrame(animation) : 0;
    if (handle != nullptr) {
        handle->frameCallback = FTCAnimationCallback(this, &StandardAttack::OnAnimationFrame);
        handle->endCallback = FTCAnimationCallback(this, &StandardAttack::OnAnimationEnd);
    }
    if (m_data->target != nullptr) m_owner->SetFlipped(m_data->target->getPositionX() > m_owner->getPositionX());
    m_data->point = engine::CCPoint(0.0f, animation ? animation->reach : 0.0f);
    if (!m_data->silent) m_owner->PlayAttackSound(m_current);
    // Without an animation to play there is no hit frame and no end: the attack is over at once.
    if (handle == nullptr) m_owner->SetState(CharStateBattleIdle);
}

void StandardAttack::OnExit() {
    m_owner->ShowAlert(false);
    if (m_current != nullptr) m_current->OnAttackEnd();
}

int StandardAttack::SetEvent(CharacterEvents event) {
    if (event != CharacterEvents::ForceAttack) return 0;
    // The request is cleared along with the pause, so a forced attack is not halted again when the
    // pause frame comes round.
    m_pauseRequested = false;
    m_paused = false;
    if (FTCCharacter* figure = m_owner->GetSkeleton()) figure->GetState().paused = false;
    return 1;
}

bool StandardAttack::AllowsRemoval() {
    // A single refusing type is enough to keep the enemy; an empty list allows removal.
    for (const auto& type : m_attackTypes)
        if (!type->AllowsRemoval()) return false;
    return true;
}

EnemyAttackType* StandardAttack::ChooseAttackType() {
    std::vector<EnemyAttackType*> candidates;
    for (const auto& type : m_attackTypes)
        if (type->CanAttack(*m_data)) candidates.push_back(type.get());
    if (candidates.empty()) return nullptr;
    // The index stays in range only if Random::Int leaves out its upper bound: three candidates
    // need 0, 1 or 2.
    return candidates[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(candidates.size())))];
}

void StandardAttack::OnAnimationFrame(void*, FTCAnimationEventArgs& args) { OnFrame(args.frame); }

void StandardAttack::OnFrame(int frame) {
    if (m_pauseRequested && !m_paused && frame == kTutorialPauseFrame) {
        if (FTCCharacter* figure = m_owner->GetSkeleton()) figure->GetState().paused = true;
        m_paused = true;
    }
    // m_hitDone limits the blow to one strike per entry, even if the same frame is reported again.
    if (m_hitDone || frame != m_hitFrame || m_data == nullptr || m_current == nullptr) return;
    if (!m_data->silent) m_owner->PlayAttackSwingSound(m_current);
    CharacterBase* target = m_data->target;
    bool backToBack = false;
    bool inRange = false;
    if (target != nullptr) {
        const float targetScale = target->getScaleX();
        const float ownScale = m_owner->getScaleX();
        // True when both scales have the same sign and the target lies on that sign's side: with
        // both scales at 1, the owner at x 100 and the target at 140, the blow is not dealt.
        backToBack = (targetScale > 0.0f && ownScale > 0.0f && target->getPositionX() > m_owner->getPositionX()) ||
                     (targetScale < 0.0f && ownScale < 0.0f && target->getPositionX() < m_owner->getPositionX());
        inRange = EnemyRegistry::Instance().IsInAttackRange(m_owner, target, 0.0f);
    }
    // Energy is spent whenever the target is in range, even if the back-to-back test then holds
    // the blow back.
    if (inRange) m_owner->ConsumeAttackEnergy(m_data);
    if (!backToBack) {
        const bool landed = m_current->OnHitFrame(*m_data);
        // The target receives its own copy, so later changes to m_data do not reach it.
        if (landed && inRange && target != nullptr)
            target->OnAttacked(m_owner, std::make_shared<AttackData>(*m_data));
    }
    m_hitDone = true;
    m_owner->ShowAlert(false);
}

void StandardAttack::OnAnimationEnd(void*, FTCAnimationEventArgs&) {
    // A fall that has already begun must not be replaced by battle idle.
    if (m_owner->GetCurrentStateId() != CharStateFall) m_owner->SetState(CharStateBattleIdle);
}

}  // namespace game
