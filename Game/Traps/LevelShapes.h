#pragma once
// The level-shapes container: the trap outlines of "level.svg", filled once by the menu scene and
// read by the saw, smasher and rotating-blades traps while they build their bodies.
#include "Game/SvgLoader/ElementContainer.h"

namespace game {

class LevelShapes {
public:
    // Created on first call (empty, height 150, not ready); destroyed at program exit.
    static ElementContainer* Instance();
};

}  // namespace game
