#pragma once
// One piece of an enemy state's logic. A state holds an ordered list of them and runs the list:
// entry and exit reach every behaviour, a step goes down the list until one takes charge of the
// frame, an event until one handles it. The state that runs a behaviour owns it.
#include <memory>

#include "Game/Characters/CharacterEvents.h"

namespace game {

class Enemy;

class EnemyBehaviour {
public:
    explicit EnemyBehaviour(Enemy* owner) : m_owner(owner) {}
    virtual ~EnemyBehaviour() = default;
    EnemyBehaviour(const EnemyBehaviour&) = delete;
    EnemyBehaviour& operator=(const EnemyBehaviour&) = delete;

    // The state was entered with this visit's data (may be null).
    virtual void OnEnter(const std::shared_ptr<void>& data) {}
    virtual void OnExit() {}
    // One frame of the state (seconds); non-zero takes charge of the frame.
    virtual int Update(float dt) { return 0; }
    // 1 when the behaviour handled the event.
    virtual int SetEvent(CharacterEvents event) { return 0; }
    // Whether the enemy may be taken out of the level now.
    virtual bool AllowsRemoval() { return true; }

    Enemy* GetOwner() const { return m_owner; }

protected:
    Enemy* m_owner;  // not owned
};

}  // namespace game
