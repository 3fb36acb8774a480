#pragma once
// The records of a skeletal cut-out character's files: key frames, markers and the per-animation
// timing, and a part's z index per sheet.
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

// One key frame of one part in one animation.
struct FTCFrameInfo {
    int index = 0;                 // counted from 1 in file order
    engine::CCPoint position;      // design points, y up (linked parts: offset from the parent)
    float rotation = 0.f;          // degrees, clockwise (node rotation)
    float scaleX = 0.f;            // 0 leaves the node's scale alone
    float scaleY = 0.f;
    float alpha = 255.f;           // opacity 0..255
    float parentAngle = 0.f;       // radians, counter-clockwise from +x (linked parts)
    float parentDistance = 0.f;    // design points (linked parts)
};

struct FTCMarker {
    int frame = 0;
    std::string name;
};

struct FTCAnimationInfo {
    int frameCount = 0;
    float frameTime = -1.f;  // seconds per frame; -1 plays one frame per 1/60 s
    std::vector<FTCMarker> markers;
    // The name's number (FTCSprite::AnimationKey), given when a figure takes the record: starting
    // the animation finds its parts' key frames without hashing the name again.
    int key = -1;
};

// A part's entry in one sheet (the sheet named like an animation).
struct FTCSheetInfo {
    float anchorX = 0.f;
    float anchorY = 1.f;
    int zIndex = 0;
};

}  // namespace game
