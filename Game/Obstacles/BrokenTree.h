#pragma once
// A fallen, broken trunk three tiles high and at least six long: two root ends on the ground with an
// open gap between them, and above them the broken start, middle pieces and the end, which may
// carry a spider web; now and then a body lies under it.
#include <memory>
#include <vector>

#include "Game/Obstacles/ComplexObstacle.h"

namespace game {

class BrokenTree : public ComplexObstacle {
public:
    static constexpr int kKindId = 14;

    using ComplexObstacle::ComplexObstacle;
    static int Register();

    bool init() override;

    // The kind's layout, shared by all of them.
    static std::vector<LayoutVariant>& Variants();

protected:
    // The root ends reach a little into the ground.
    void OnPartSpriteCreated(const Part& part, const SpriteOption& option, engine::CCSprite* sprite) override;
};

}  // namespace game
