#pragma once
// A ruin of standing stones: columns four tiles high under a roof of lintels one tile high, six to
// thirty-six tiles wide in steps of six, with a further column under each lintel.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class Stonehenge : public ComplexObstacle {
public:
    static constexpr int kKindId = 12;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The kind's layout, shared by all of them.
    static std::vector<LayoutVariant>& Variants();
    // A multiple of six that the place holds: the largest when fixed, else one at random.
    int RequestedWidth() const;
};

}  // namespace game
