#pragma once
// The single-sprite obstacles of fixed size (boulders, the barrel, the statue, the dragon skull).
// Their variant table also tells the placeholder choice which of them fit a place exactly.
#include <string>
#include <vector>

#include "Engine/Geometry/CCGeometry.h"
#include "Game/Obstacles/Obstacle.h"

namespace game {

class StaticObstacle : public Obstacle {
public:
    struct Variant {
        int id;                 // the obstacle kind that shows this variant
        std::string frame;      // sprite frame
        engine::CCSize size;    // in tiles
        bool randomFlipY;
    };

    // The variant table, in its order (built on first use).
    static const std::vector<Variant>& GetVariants();
    // The kind id of every variant of exactly this size (in tiles), in table order, repeats kept.
    static std::vector<int> GetVariantsForSize(const engine::CCSize& size);

    using Obstacle::Obstacle;
};

}  // namespace game
