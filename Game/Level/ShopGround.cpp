/*
 * Draws the strip of ground behind the shop: at static initialisation it hands the preview a
 * factory for itself, swaps in the tile groups of a zone on request, and has a streamer lay the
 * "menu" segment under a given parent.
 */
#include "Game/Level/ShopGround.h"

#include "Game/Level/Cave.h"
#include "Game/Level/City.h"
#include "Game/Level/Forest.h"
#include "Game/Level/GroundTiles.h"
#include "Game/Level/Swamp.h"
#include "Game/Level/TileMap.h"

namespace game {
namespace {
const bool s_installed = ShopPreviewGround::SetFactory([]() -> std::unique_ptr<IShopPreviewGround> {
    return std::make_unique<ShopGround>();
});
constexpr float kGroundScale = 1.2f;
}  // namespace

void ShopGround::InstallTileSet(int levelType) {
    // An unknown zone returns before the hand-over, so the tile groups set earlier stay in use.
    std::unique_ptr<std::vector<TileGroup>> tiles;
    switch (levelType) {
        case LevelCity: tiles = City::CreateTileSet(); break;
        case LevelForest: tiles = Forest::CreateTileSet(); break;
        case LevelCave: tiles = Cave::CreateTileSet(); break;
        case LevelSwamp: tiles = Swamp::CreateTileSet(); break;
        default: return;
    }
    GroundTiles::SetTileGroups(std::move(tiles));
}

void ShopGround::Build(engine::CCNode* parent, ICameraContainer* camera, float offsetY) {
    // The preview's ground has no physics and no objects: it is only drawn.
    TileMap::ResetGenerators();
    TileMap::ReleaseCached();
    m_streamer.SetCameraContainer(camera);
    m_streamer.SetParent(parent);
    m_streamer.Reset();
    m_streamer.SetStartSegment("special", "menu");
    m_streamer.ClearTilesetSelection();
    m_streamer.SelectTilesets("special", {"menu"});
    // The start segment must be set before this step, which appends it; scale and position come
    // after it, since they reach live segments only.
    m_streamer.Update(1.0f);
    m_streamer.SetScale(kGroundScale);
    m_streamer.SetPosition(engine::CCPoint(0.f, offsetY));
}

}  // namespace game
