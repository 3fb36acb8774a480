#pragma once
// A state of an enemy: a thin container that runs the ordered behaviours its context brought and
// adds nothing but its id and the states it may change to. While the enemy is frozen the
// behaviours' steps do not run; entry, exit and events reach them all the same.
#include <initializer_list>
#include <memory>

#include "Game/Characters/CharacterState.h"
#include "Game/Characters/EnemyStateContext.h"

namespace game {

class Enemy;

// What the enemy asks of a state without knowing its class: its behaviours.
class EnemyStateBehaviours {
public:
    virtual const EnemyStateContext::Behaviours& GetBehaviours() const = 0;

protected:
    ~EnemyStateBehaviours() = default;
};

class EnemyState : public CharacterState<Enemy>, public EnemyStateBehaviours {
public:
    // Takes the context's behaviours over; the caller's pointer is left empty.
    EnemyState(CharacterStateId id, std::unique_ptr<EnemyStateContext>& context);

    void Update(float dt) override;
    void OnEnter() override;
    void OnExit() override;
    bool SetEvent(CharacterEvents event) override;

    const EnemyStateContext::Behaviours& GetBehaviours() const override { return m_behaviours; }

    // The maker of a state class: the state with its transition set.
    template <typename State>
    static std::unique_ptr<CharacterFSMState> Make(CharacterStateId id, std::unique_ptr<EnemyStateContext>& context,
                                                   std::initializer_list<CharacterStateId> transitions) {
        auto state = std::make_unique<State>(id, context);
        for (CharacterStateId to : transitions) state->AddTransition(to);
        return state;
    }

protected:
    // Held by the state itself: every step walks the list.
    EnemyStateContext::Behaviours m_behaviours;
};

}  // namespace game
