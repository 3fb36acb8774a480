#pragma once
// Whoever deals a blow: characters, traps and the end-of-level totem. What the struck character
// needs of it: how much damage, from where, whether a block stops it and an optional push.
#include <optional>

#include <box2d/box2d.h>

#include "Engine/engine.h"

namespace game {

struct AttackData;

class IAttacker {
public:
    // Hit points the blow takes before the target's zone factor.
    virtual int GetDamage() = 0;
    // Where the attacker stands (design points, level coordinates).
    virtual engine::CCPoint GetPosition() = 0;
    // True when a block does not stop this attacker's blows.
    virtual bool IgnoresBlock() = 0;
    // The attacker's own push for the struck character's ragdoll (N·s), when it gives one;
    // `attack` is the blow being dealt.
    virtual std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) = 0;

protected:
    ~IAttacker() = default;
};

}  // namespace game
