#pragma once
// The fall state (7): the ground probe follows the falling body and its first touch of the ground sends the enemy to battle idle.
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class StandardFall : public EnemyBehaviour {
public:
    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    void OnExit() override;
    int SetEvent(CharacterEvents event) override;

private:
};

}  // namespace game
