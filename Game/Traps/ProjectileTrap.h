#pragma once
// What the hero's stand and block states ask of a projectile trap (objects of the type name
// "Trap::Projectile"): whether it is armed and where its arrow is.
#include "Engine/engine.h"

namespace game {

class ProjectileTrap {
public:
    static constexpr const char* kTypeName = "Trap::Projectile";

    virtual bool IsArmed() const = 0;
    // Design points in the level.
    virtual engine::CCPoint GetArrowPosition() const = 0;

protected:
    ~ProjectileTrap() = default;
};

}  // namespace game
