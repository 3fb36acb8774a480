/*
 * Collects the obstacle kinds that fit a placeholder, judged by its size, the fixed-size flag and
 * the zone's looks, and draws one of them at random. The draw depends on the list never being
 * empty. Heights are compared exactly, so a height of 2.5 would match none of the height rules.
 */
#include "Game/Level/Scene/LevelContent.h"

#include <cmath>

#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/ZoneTable.h"

namespace game::LevelContent {
namespace {

constexpr int kBrokenHouse = 7;
constexpr int kBench = 8;
constexpr int kCage = 9;
constexpr int kGallows = 10;
constexpr int kCarriage = 11;
constexpr int kStonehenge = 12;
constexpr int kFlowerpot = 13;
constexpr int kBrokenTree = 14;
constexpr int kSimpleHouse = 20;
constexpr int kCaveCarriage = 22;

}  // namespace

std::vector<int> GetObstacleCandidates(const engine::CCSize& size, bool fixedSize, int zone,
                                       const std::vector<int>& staticVariants) {
    const float w = size.width;
    const float h = size.height;
    const ZoneObstacleLooks& looks = ZoneTable::Get(zone).obstacles;
    std::vector<int> kinds(staticVariants);
    // Added for every size and zone, which guarantees at least one entry for the draw in
    // GetObstacleKinds.
    kinds.push_back(kCage);
    if (h == 5.f) {
        // A fixed size needs a width that is a multiple of 6: 12 passes and 8 does not, while a
        // free size accepts both.
        if (w >= 6.f && (!fixedSize || static_cast<int>(w) % 6 == 0)) kinds.push_back(kStonehenge);
        if (w >= 10.f) kinds.push_back(looks.simpleHouses ? kSimpleHouse : kBrokenHouse);
        if (w >= 4.f && w != 5.f) kinds.push_back(kGallows);
    }
    if ((h == 2.f || h == 3.f) && w >= 6.f) kinds.push_back(kBrokenTree);
    if (looks.benches && h == 2.f && w >= 4.f) kinds.push_back(kBench);
    if (looks.caveCarriages && h == 3.f && w == 4.f) kinds.push_back(kCaveCarriage);
    if (looks.flowerpots && h == 2.f && w >= 4.f && !fixedSize) kinds.push_back(kFlowerpot);
    // The rules add up rather than exclude each other: 6 x 3 gets the cage, the broken tree and
    // this one, after its static variants.
    if (h == 3.f && w >= 4.f && w <= 7.f) kinds.push_back(kCarriage);
    return kinds;
}

int GetObstacleKinds(const engine::CCSize& size, bool fixedSize, int zone, const std::vector<int>& staticVariants) {
    const std::vector<int> kinds = GetObstacleCandidates(size, fixedSize, zone, staticVariants);
    // The size is passed as the upper bound, so the index holds only while Random::Int excludes
    // that bound.
    return kinds[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(kinds.size())))];
}

}  // namespace game::LevelContent
