#include "Game/Obstacles/StaticObstacle.h"

namespace game {

const std::vector<StaticObstacle::Variant>& StaticObstacle::GetVariants() {
    static const std::vector<Variant> variants = {
        {2, "stone_01.png", engine::CCSize(4, 4), false},
        {3, "stone_02.png", engine::CCSize(2, 2), false},
        {3, "stone_03.png", engine::CCSize(2, 2), true},
        {6, "bridge_dragon_skull.png", engine::CCSize(4, 2), false},
        {5, "barrel_01.png", engine::CCSize(2, 3), false},
        {4, "obs_statue_01.png", engine::CCSize(3, 5), false},
    };
    return variants;
}

std::vector<int> StaticObstacle::GetVariantsForSize(const engine::CCSize& size) {
    std::vector<int> ids;
    for (const Variant& variant : GetVariants())
        if (variant.size.width == size.width && variant.size.height == size.height) ids.push_back(variant.id);
    return ids;
}

}  // namespace game
