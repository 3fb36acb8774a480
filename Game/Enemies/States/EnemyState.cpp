/*
 * Passes a state's calls to its behaviours in list order, which is also their priority: a non-zero
 * result from Update ends that step for the later ones, while entry and exit go through the whole
 * list.
 */
#include "Game/Enemies/States/EnemyState.h"

#include "Game/Enemies/Enemy.h"

namespace game {

EnemyState::EnemyState(CharacterStateId id, std::unique_ptr<EnemyStateContext>& context)
    : CharacterState<Enemy>(id, static_cast<Enemy*>(context->owner)), m_behaviours(std::move(context->behaviours)) {
    // The owner and the behaviours have been taken out by now, so the context can go.
    context.reset();
}

void EnemyState::Update(float dt) {
    if (m_owner->IsFrozen()) return;
    for (const auto& behaviour : m_behaviours)
        if (behaviour->Update(dt) != 0) break;
}

void EnemyState::OnEnter() {
    // A copy: a behaviour's entry may change the state, which replaces the visit's data.
    const std::shared_ptr<void> data = GetData();
    for (const auto& behaviour : m_behaviours) behaviour->OnEnter(data);
}

void EnemyState::OnExit() {
    for (const auto& behaviour : m_behaviours) behaviour->OnExit();
}

bool EnemyState::SetEvent(CharacterEvents event) {
    // Only a result of exactly 1 claims the event; any other lets the next behaviour see it.
    for (const auto& behaviour : m_behaviours)
        if (behaviour->SetEvent(event) == 1) return true;
    return false;
}

}  // namespace game
