#include "Game/Enemies/Behaviours/KeptAnimation.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"

namespace game {

void KeptAnimation::Play(Enemy& owner, int flags, float blendTime) {
    FTCCharacter* figure = owner.GetSkeleton();
    if (figure != nullptr && m_key >= 0 && figure->GetState().key == m_key) return;
    owner.PlayAnimation(m_id, flags, blendTime);
    m_key = -1;
    if (figure == nullptr) return;
    // Kept only when a variant plays now: a start callback may have played something else.
    const FTCAnimationState& running = figure->GetState();
    if (running.name.empty()) return;
    const auto& animations = owner.GetAnimations();
    auto found = animations.find(m_id);
    if (found == animations.end()) return;
    for (const auto& variant : found->second)
        if (variant->name == running.name) m_key = running.key;
}

}  // namespace game
