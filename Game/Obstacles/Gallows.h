#pragma once
// The wooden gallows: two posts on wide bases joined by a beam with corpses, a hook or a noose
// hanging from it on ropes, cart wheels at the feet and webs in the upper corners; or, exactly
// 4 x 5 tiles, a single post with a short beam. A complex obstacle that only describes its two
// layout variants; its box covers what was laid out.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class Gallows : public ComplexObstacle {
public:
    static constexpr int kKindId = 10;

    explicit Gallows(std::unique_ptr<ObstacleContext>& context) : ComplexObstacle(context) {}
    static int Register();

    bool init() override;

    // The variants of the level being built (made by the first gallows after each refresh).
    static std::vector<LayoutVariant>& Variants();
    // The wheels may lie mirrored (not in caves and swamps).
    bool FlipsWheels() const { return m_wheelFlip; }

private:
    void BuildVariants(std::vector<LayoutVariant>& variants);

    bool m_wheelFlip = false;
};

}  // namespace game
