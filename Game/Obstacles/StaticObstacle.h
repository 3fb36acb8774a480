#pragma once
// The single-sprite obstacles of fixed size (boulders, the barrel, the statue, the dragon skull):
// one sprite standing on the obstacle's origin line, centred over its footprint, and a box the
// size of the footprint. The variant table also tells the placeholder choice which of them fit a
// place exactly; a variant's id is the kind id of the obstacle that shows it. Kind "static" (id 1)
// shows the first row.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Geometry/CCGeometry.h"
#include "Game/Obstacles/Obstacle.h"

namespace game {

class StaticObstacle : public Obstacle {
public:
    static constexpr int kKindId = 1;
    static constexpr int kLayerDepth = 4;  // on the segment's tile layer, with the tiles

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

    explicit StaticObstacle(std::unique_ptr<ObstacleContext>& context) : Obstacle(context) {}

    // The sprite of the first row of the id (-1: the first row) and its box; false only when the
    // node cannot be initialised. `randomFlip` is accepted for the kinds' sake: the placement sets
    // the horizontal flip from the level data afterwards, so no random one is drawn.
    virtual bool InitWithVariant(int variantId, bool randomFlip);
    // Mirrors the sprite only: the node, the box and the sensors stay as they are.
    void SetFlipped(bool flipped) override;

    const Variant* GetVariant() const { return m_variant; }
    static int Register();

    // The creator of a static kind: constructs it and shows the variant, or deletes it and
    // answers null.
    template <class Kind>
    static Obstacle* Make(std::unique_ptr<ObstacleContext>& context, int variantId, bool randomFlip) {
        auto* obstacle = new Kind(context);
        if (!obstacle->InitWithVariant(variantId, randomFlip)) {
            delete obstacle;
            return nullptr;
        }
        obstacle->autorelease();
        return obstacle;
    }

private:
    const Variant* m_variant = nullptr;
};

}  // namespace game
