#pragma once
// The in-game menu of survival runs (the tutorial included).
#include "Game/Menus/InGameMenuLayer.h"

namespace game {

class SurvivalInGameMenuLayer : public InGameMenuLayer {
public:
    // Autoreleased, or null when the layer cannot be initialised.
    static SurvivalInGameMenuLayer* create();
};

}  // namespace game
