#pragma once
// The common base of the hero and every enemy: a game object that runs a state machine of
// states. States change the character's state only through SetState (at once, judged by the
// current state) and QueueState (at the next state-machine update).
#include <memory>
#include <string>

#include "Game/Hero/StateMachine.h"
#include "Game/Physics/GameObject.h"

namespace game {

class CharacterBase : public GameObject {
public:
    // name: the skeleton name ("hero" for the hero); enemy selects the enemy collision category.
    CharacterBase(const std::string& name, BatchNodeLayer* layer, bool enemy, bool preload);
    ~CharacterBase() override;

    // The immediate change; true when accepted (also for an allowed id without a filed state).
    bool SetState(CharacterStateId id, const std::shared_ptr<void>& data = nullptr);
    // Applied at the character's next state-machine update.
    void QueueState(CharacterStateId id, const std::shared_ptr<void>& data = nullptr);
    // Offers the event to the current state; true when it used it.
    bool SetEvent(CharacterEvents event);
    CharacterStateId GetCurrentStateId() const { return m_stateMachine->GetCurrentStateId(); }
    CharacterFSMState* GetCurrentState() const { return m_stateMachine->GetCurrentState(); }
    StateMachine& GetStateMachine() { return *m_stateMachine; }

    // The ragdoll: whether it lies as one, dragging it toward a point of the game layer
    // (design points) and letting go.
    virtual bool IsRagdollActive() const { return false; }
    virtual void DragRagdoll(const engine::CCPoint& point) {}
    virtual void StopRagdollDrag() {}

    const std::string& GetCharacterName() const { return m_name; }
    bool IsEnemy() const { return m_enemy; }
    bool IsPreload() const { return m_preload; }
    // Set when the character dies; "alive" means not set.
    bool IsDead() const { return m_dead; }
    void SetDead(bool dead) { m_dead = dead; }

protected:
    std::string m_name;
    bool m_preload;
    bool m_enemy;
    bool m_dead = false;
    std::unique_ptr<StateMachine> m_stateMachine;
};

}  // namespace game
