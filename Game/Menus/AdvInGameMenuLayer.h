#pragma once
// The in-game menu of adventure levels.
#include "Game/Menus/InGameMenuLayer.h"

namespace game {

class AdvInGameMenuLayer : public InGameMenuLayer {
public:
    // Autoreleased, or null when the layer cannot be initialised.
    static AdvInGameMenuLayer* create();
};

}  // namespace game
