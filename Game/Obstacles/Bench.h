#pragma once
// The long wooden bench of the city: a side piece at each end (the right one mirrored) and
// middle pieces between them, two tiles high and at least three wide, on one box over all of it.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class Bench : public ComplexObstacle {
public:
    static constexpr int kKindId = 8;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The kind's layout, shared by all of them.
    static std::vector<LayoutVariant>& Variants();
};

}  // namespace game
