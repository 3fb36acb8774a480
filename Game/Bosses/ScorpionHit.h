#pragma once
// The scorpion's hit state: a blow that knocks down sends it into its ragdoll; any other plays a
// hit animation and returns it to battle idle when that ends.
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

struct FTCAnimationEventArgs;

class ScorpionHit : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;

    void OnEnter(const std::shared_ptr<void>& data) override;
    void OnHitAnimationEnd(void* sender, FTCAnimationEventArgs& args);
};

}  // namespace game
