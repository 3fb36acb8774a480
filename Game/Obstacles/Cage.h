#pragma once
// A rectangular cage of one-tile pieces (corners, top and bottom edges, sides and a filled middle)
// at least two by two tiles, with now and then a web or an ornament on a piece and, on the bottom
// edge, a cart wheel or a body. Its layout is made once per level, by the level's first cage: the
// wheels lie tilted and mirrored except in caves and swamps.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class Cage : public ComplexObstacle {
public:
    static constexpr int kKindId = 9;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The level's cage layout (empty until the level's first cage).
    static std::vector<LayoutVariant>& Variants();
    // This cage built the level's layout with tilted wheels.
    bool TiltsWheels() const { return m_wheelsTilt; }

private:
    LayoutVariant BuildVariant();

    bool m_wheelsTilt = false;
};

}  // namespace game
