/*
 * Turns a row of a fixed table into an obstacle with one sprite and a physics box. The creator
 * given to the factory goes through Make to InitWithVariant, which picks the row, places the
 * sprite and builds the box from the row's size. GetVariantsForSize searches the same table by
 * size.
 */
#include "Game/Obstacles/StaticObstacle.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/Random.h"

namespace game {
namespace {

const int g_registered = StaticObstacle::Register();

}  // namespace

const std::vector<StaticObstacle::Variant>& StaticObstacle::GetVariants() {
    static const std::vector<Variant> variants = {
        {2, "stone_01.png", engine::CCSize(4, 4), false},
        {3, "stone_02.png", engine::CCSize(2, 2), false},
        {3, "stone_03.png", engine::CCSize(2, 2), true},
        {6, "bridge_dragon_skull.png", engine::CCSize(4, 2), false},
        {5, "barrel_01.png", engine::CCSize(2, 3), false},
        {4, "obs_statue_01.png", engine::CCSize(3, 5), false},
    };
    return variants;
}

std::vector<int> StaticObstacle::GetVariantsForSize(const engine::CCSize& size) {
    std::vector<int> ids;
    // Both dimensions are compared as floats without tolerance: 4 by 2 gives 6, and a size that no
    // row has gives an empty list.
    for (const Variant& variant : GetVariants())
        if (variant.size.width == size.width && variant.size.height == size.height) ids.push_back(variant.id);
    return ids;
}

int StaticObstacle::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId, [](std::unique_ptr<ObstacleContext>& context) { return Make<StaticObstacle>(context, -1, true); },
        {"static"}, {});
    return 1;
}

bool StaticObstacle::InitWithVariant(int variantId, bool /*randomFlip*/) {
    if (!init()) return false;
    const std::vector<Variant>& variants = GetVariants();
    // Starting from the first row makes it the fallback for -1 and for an id the table lacks. The
    // pointer stays valid because the table is static and const.
    m_variant = &variants.front();
    for (const Variant& variant : variants) {
        if (variant.id == variantId) {
            m_variant = &variant;
            break;
        }
    }
    const engine::CCSize tile = GetTileSize();
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(m_variant->frame, 1);
    if (sprite != nullptr) {
        SetSprite(sprite);
        if (BatchNodeLayer* layer = GetContext().layer) layer->AddSprite(sprite, 0, kLayerDepth);
        if (m_variant->randomFlipY && Random::Int(0, 101) < 51) sprite->setFlipY(true);
        SetSpriteOffset(engine::CCPoint(m_variant->size.width * tile.width / 2,
                                        sprite->getContentSize().height / 2));
    }
    // Built even when no sprite could be made, and in tiles, not points: the 4 by 2 skull gets its
    // box centred at (2, 1).
    CreatePhysics(m_variant->size, engine::CCPoint(m_variant->size.width / 2, m_variant->size.height / 2));
    return true;
}

void StaticObstacle::SetFlipped(bool flipped) {
    if (m_sprite != nullptr) m_sprite->setFlipX(flipped);
}

}  // namespace game
