/*
 * Picks an art entry by frame height and reshapes the design size to the frame's proportions,
 * keeping no state.
 */
#include "Game/Scenes/Resolution.h"

#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
const ResolutionEntry kResolutions[] = {
    {1024, 768, 800, "ipad", 0.3f},
    {2048, 1536, 0, "ipadhd", 0.6f},
};
}  // namespace

const ResolutionEntry& ChooseResolution(float frameHeight) {
    // The first entry that fits wins, so limits must rise and the unlimited entry must stand last.
    for (const ResolutionEntry& entry : kResolutions)
        if (entry.maxFrameHeight == 0 || entry.maxFrameHeight >= frameHeight) return entry;
    return kResolutions[1];
}

engine::CCSize FitDesignSize(const engine::CCSize& frame) {
    if (frame.width <= 0 || frame.height <= 0) return engine::CCSize(kDesignWidth, kDesignHeight);
    // A 1024 x 768 frame gives r = 0.889 and so 480 x 360; 1920 x 1080 gives 1.185 and about 569 x
    // 320.
    float r = (frame.width / frame.height) / (kDesignWidth / kDesignHeight);
    if (r > 1) return engine::CCSize(kDesignWidth * r, kDesignHeight);
    return engine::CCSize(kDesignWidth, kDesignHeight / r);
}

// One variable under the two names the game's code uses.
float& AnimationScale() { return ScreenUtils::ResourceScale; }

}  // namespace game
