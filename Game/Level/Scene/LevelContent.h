#pragma once
// Which obstacle kind fills an obstacle placeholder of a given size in tiles.
#include <vector>

#include "Engine/Geometry/CCGeometry.h"

namespace game {

namespace LevelContent {

// The candidate kind ids for the size (w x h tiles) in the zone (LevelType), in order; a kind
// listed twice is twice as likely. `staticVariants` are the static-obstacle kinds of exactly
// that size.
std::vector<int> GetObstacleCandidates(const engine::CCSize& size, bool fixedSize, int zone,
                                       const std::vector<int>& staticVariants);
// One of the candidates, drawn with Random::Int.
int GetObstacleKinds(const engine::CCSize& size, bool fixedSize, int zone, const std::vector<int>& staticVariants);

}  // namespace LevelContent
}  // namespace game
