#pragma once
// What the menu pages of the shop scene ask of the scenes above them: another page of the same
// scene, the hero preview's default outfit again, and the tutorial run. The pages sit below the
// level and beside the shop, so the scene layer installs these at start-up; an empty hook does
// nothing.
#include <cstdint>
#include <functional>

namespace game {

struct MenuPageHost {
    static inline std::function<void(int pageId)> showPage;
    static inline std::function<void()> resetHeroOutfit;
    // A survival run of the last survival zone with these level flags.
    static inline std::function<void(int32_t flags)> startSurvival;
};

}  // namespace game
