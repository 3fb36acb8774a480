#pragma once
// The three descriptions of the interface's one frame artwork: the pages' frame, its shadowed
// variant for notices, and the popups' frame with a wider side border. Each call returns a fresh
// description; the caller sets the content size and builds the FrameSprite.
#include "Game/Assets/FrameSprite.h"

namespace game {
namespace MenuFrame {

// The wood and its gold line, inside the frame's outline (design points): what the frame holds
// keeps inside it.
constexpr float kRim = 12.f;

FrameSpriteDesc Standard();
FrameSpriteDesc Shadowed();
FrameSpriteDesc Small();

}  // namespace MenuFrame
}  // namespace game
