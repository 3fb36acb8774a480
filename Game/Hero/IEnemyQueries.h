#pragma once
// What the hero asks of the registry of living enemies.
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

protected:
    ~IEnemyQueries() = default;
};

}  // namespace game
