#pragma once
// A node kept over a character on screen (health bars, alert icons): it lives in the level's HUD
// layer and is moved to the character's screen position every step.
#include <functional>

#include "Engine/engine.h"

namespace game {

struct AttachedNode {
    using Callback = std::function<void(engine::CCNode*)>;

    engine::CCNode* node = nullptr;  // retained by the character
    Callback update;                 // each step after the node moved; may be empty
    Callback removal;                // when the character removes the node; may be empty
    engine::CCPoint offset{0.0f, 0.0f};  // screen points, already scaled to the screen
};

}  // namespace game
