#pragma once
// State 10 (battle idle): the hero stands facing the nearest enemy in attack range, strikes it on
// each tap, and runs on once no enemy is left in range (or stays while a boss holds him).
#include "Game/Characters/CharacterState.h"

namespace game {

class CharacterBase;

class HeroBattleIdle : public HeroState {
public:
    HeroBattleIdle(CharacterStateId id, Character* owner);

    void OnEnter() override;
    void Update(float dt) override;
    void OnExit() override;
    bool SetEvent(CharacterEvents event) override;

    // Whether the fight goes on: held by a boss, or the nearest enemy ahead is in range (the hero
    // turns to face it). Otherwise the hero changes to the run and the answer is false.
    bool KeepEngaged();
    // The enemy found by the last check; none once the state is left.
    CharacterBase* GetTarget() const { return m_target; }

private:
    void PlayIdle(int flags);
    void Attack();

    CharacterBase* m_target = nullptr;  // not owned; only read within the check
    bool m_attacking = false;
};

}  // namespace game
