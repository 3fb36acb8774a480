#pragma once
// In a waiting state: when the hero stands in the enemy's attack range and nothing forbids it, the enemy attacks him (state 4).
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class EnableAttack : public EnemyBehaviour {
public:
    // checkEnergy: a tired enemy does not attack.
    EnableAttack(bool checkEnergy, Enemy* owner) : EnemyBehaviour(owner), m_checkEnergy(checkEnergy) {}
    int Update(float dt) override;

    static constexpr int BlockedTutorialStep = 4;

private:
    bool m_checkEnergy;
};

}  // namespace game
