#pragma once
// The mining truck of the caves, always four by three tiles: a truck picture on the left and, drawn
// on an empty right half, another one facing the other way.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class CaveCarriage : public ComplexObstacle {
public:
    static constexpr int kKindId = 22;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The kind's layout, shared by all of them.
    static std::vector<LayoutVariant>& Variants();
};

}  // namespace game
