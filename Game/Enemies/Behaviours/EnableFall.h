#pragma once
// First in every ground state: the enemy falls (state 7) once its body has dropped more than 0.2 m below where it stood when the state was entered.
#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class EnableFall : public EnemyBehaviour {
public:
    static constexpr float Drop = 0.2f;  // metres

    using EnemyBehaviour::EnemyBehaviour;
    void OnEnter(const std::shared_ptr<void>& data) override;
    int Update(float dt) override;

private:
    float m_startHeight = 0.0f;  // metres
};

}  // namespace game
