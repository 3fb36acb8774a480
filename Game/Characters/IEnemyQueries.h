#pragma once
// What the hero asks of the registry of living enemies, and of the enemies it hands out. The enemy
// registry implements it; without one installed the hero meets no enemies.
#include "Engine/engine.h"

namespace game {

class CharacterBase;

class IEnemyQueries {
public:
    // Some living enemy has the character in its attack range.
    virtual bool IsAnyInRange(CharacterBase* character) = 0;
    // Drags every enemy whose ragdoll is active toward the point (game-layer points).
    virtual void DragRagdolls(const engine::CCPoint& point) = 0;
    virtual void StopRagdollDrags() = 0;

    // The nearest living, targetable enemy that is not behind the character, or null; inRange
    // tells whether it is within the character's attack range.
    virtual CharacterBase* FindNearestAhead(CharacterBase* character, bool& inRange) {
        inRange = false;
        return nullptr;
    }
    // The gap between the two facing striking points is within range (design points); a range of 0
    // or less means the attacker's own attack range, screen-scaled.
    virtual bool IsInAttackRange(CharacterBase* attacker, CharacterBase* target, float range) { return false; }
    // Every living enemy returns to its idle state.
    virtual void ResetAllToIdle() {}
    // Of an enemy the registry handed out: whether the hero may land from the air into a fight
    // with it, and whether it stops the running hero to fight.
    virtual bool AllowsAirAttack(CharacterBase* enemy) { return true; }
    virtual bool StopsHero(CharacterBase* enemy) { return true; }
    // Whether it never blocks on its own, whether running into the hero staggers it (and a clean
    // strike pushes it), and whether the hero's body collides with it at all.
    virtual bool SkipsBlock(CharacterBase* enemy) { return false; }
    virtual bool IsBumpEnabled(CharacterBase* enemy) { return true; }
    virtual bool IsSolidToHero(CharacterBase* enemy) { return true; }
    // The hero ran into it; the hero chooses the direction it is pushed.
    virtual void Bump(CharacterBase* enemy, bool pushRight) {}

    // The installed registry; else the default one; else a registry without enemies.
    static IEnemyQueries& Instance();
    // Not owned; null removes it.
    static void SetInstance(IEnemyQueries* queries);
    // What answers while none is installed (the game's registry of living enemies); not owned.
    static void SetDefault(IEnemyQueries* queries);

protected:
    ~IEnemyQueries() = default;
};

}  // namespace game
