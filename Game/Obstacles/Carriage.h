#pragma once
// A parked wooden carriage three tiles high and at least four long: the rear end with its wheels,
// body pieces, and the front end with its pole. Its box leaves out the last column, where the pole
// sticks out.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class Carriage : public ComplexObstacle {
public:
    static constexpr int kKindId = 11;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The kind's layout, shared by all of them.
    static std::vector<LayoutVariant>& Variants();
};

}  // namespace game
