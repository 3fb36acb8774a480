#pragma once
// A long, low flower trough: a rounded end at each side (the right one mirrored) and plain middle
// pieces, two tiles high and at least four wide. Its box leaves the rounded ends out, one tile at
// each side, so that they overhang it.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class Flowerpot : public ComplexObstacle {
public:
    static constexpr int kKindId = 13;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The kind's layout, shared by all of them.
    static std::vector<LayoutVariant>& Variants();
};

}  // namespace game
