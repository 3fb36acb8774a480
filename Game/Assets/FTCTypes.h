#pragma once
// The records of a skeletal cut-out character's files: key frames, markers and the per-animation
// timing, and a part's z index per sheet.
#include <cstdint>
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

class FTCSprite;

// What an animation's start sets on one part, read from the part's track (its prototype's, for a
// copy's part): the key frames, whether there are any and the first one's alpha, the sheet entry.
struct FTCPartTrack {
    const FTCSprite* holder = nullptr;                 // the part the key frames belong to
    const std::vector<FTCFrameInfo>* frames = nullptr;  // null: none in this animation
    float anchorX = 0.f, anchorY = 1.f;
    float firstAlpha = 255.f;
    int zIndex = 0;
    bool hasSheet = false;
    bool empty = true;
};

struct FTCAnimationInfo {
    int frameCount = 0;
    float frameTime = -1.f;  // seconds per frame; -1 plays one frame per 1/60 s
    std::vector<FTCMarker> markers;
    // The name's number (FTCSprite::AnimationKey), given when a figure takes the record: starting
    // the animation finds its parts' key frames without hashing the name again.
    int key = -1;
    // The parts' tracks of the animation side by side, in the order of the figure that made them
    // (a prototype and its copies share the record and the order), as of the parts' track count
    // `partTracksMade` (FTCSprite::TrackChanges). A part's track, key table and sheet entry lie
    // apart in memory, and reading them part by part took two misses of the second-level cache a
    // part at each start.
    mutable std::vector<FTCPartTrack> partTracks;
    mutable uint64_t partTracksMade = 0;
};

// A part's entry in one sheet (the sheet named like an animation).
struct FTCSheetInfo {
    float anchorX = 0.f;
    float anchorY = 1.f;
    int zIndex = 0;
};

}  // namespace game
