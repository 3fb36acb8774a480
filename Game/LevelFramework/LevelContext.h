#pragma once
// How a level is made: the level session builds one per level start and hands it to the level
// factory. The flags are the loader's flags of the same scene switch; the level reads three bits.
// An adventure level's run spends the start boosts the player bought for it; a survival run none.
#include <cstdint>

namespace game {

struct LevelContext {
    static constexpr int32_t kContinuedRun = 16;     // statistics carry over, no pre-run shop
    static constexpr int32_t kTutorial = 32;         // the tutorial's segments and script
    static constexpr int32_t kTutorialFromMenu = 128;  // the tutorial's end returns to the menu

    int32_t unused = 0;
    int32_t flags = 0;
    int32_t levelNumber = 0;  // within its adventure world; 0 in survival
    bool spendsStartBoosts = false;  // once its run starts (after the pre-run shop)
};

}  // namespace game
