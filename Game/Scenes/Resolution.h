#pragma once
// The screen set-up of the start-up: the 480 x 320 design size widened to the frame's shape, and
// the resolution table that picks the resource folder and the content scale by frame height.
#include "Engine/engine.h"

namespace game {

constexpr float kDesignWidth = 480.f;   // points
constexpr float kDesignHeight = 320.f;  // points

struct ResolutionEntry {
    float width;           // pixels of the art
    float height;
    float maxFrameHeight;  // pixels; 0 means no limit
    const char* directory;
    float factor;          // the art's resolution factor
};

// "ipad" for frames up to 800 pixels high, "ipadhd" above.
const ResolutionEntry& ChooseResolution(float frameHeight);
// 480 x 320 widened by r = (W / H) / (480 / 320): wider when r > 1, taller otherwise.
engine::CCSize FitDesignSize(const engine::CCSize& framePixels);

// Set once at start-up: the chosen entry's factor, and that factor over the content scale
// (0.140625 for both entries; the same value as ScreenUtils::ResourceScale).
inline float ResolutionFactor = 0.f;
float& AnimationScale();

}  // namespace game
