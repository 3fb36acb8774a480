#pragma once
// The context of one activation of a pickable: where its sprite goes and where it sits there.
#include <string>

#include "Engine/engine.h"

namespace game {

class BatchNodeLayer;

struct PickableContext {
    // Only for the menu's warm-up: a crystal then fails its init once its animation is cached.
    bool preloadOnly = false;
    // The segment's tile layer, or the level's gameplay layer for pool stock. Not owned.
    BatchNodeLayer* layer = nullptr;
    // The object's position inside its segment (the layer's coordinates, design points).
    engine::CCPoint point{0.0f, 0.0f};
};

// The constants of one pickable kind.
struct PickableDescriptor {
    int kind = 0;
    std::string sprite;
    std::string lightSprite;
    float bodyRadius = 0.2f;  // metres
    int value = 0;            // crystals per pick-up for the crystal tiers, 0 otherwise
};

}  // namespace game
