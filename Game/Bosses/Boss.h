#pragma once
// What the game controller and the HUD need of a living boss.
#include <cstdint>

namespace game {

class Boss {
public:
    virtual ~Boss() = default;
    // The run distance the hero has to beat it in.
    virtual int32_t GetDistanceBudget() const = 0;
    virtual int32_t GetHealth() const = 0;
    virtual int32_t GetMaxHealth() const = 0;
    // Its budget ran out: it leaves the level.
    virtual void Leave() = 0;
};

}  // namespace game
