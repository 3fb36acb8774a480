#pragma once
// Runs the kind's function on entering the state, and nothing else.
#include <functional>

#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class CustomEnter : public EnemyBehaviour {
public:
    CustomEnter(Enemy* owner, std::function<void()> onEnter) : EnemyBehaviour(owner), m_onEnter(std::move(onEnter)) {}
    void OnEnter(const std::shared_ptr<void>&) override {
        if (m_onEnter) m_onEnter();
    }

private:
    std::function<void()> m_onEnter;
};

}  // namespace game
