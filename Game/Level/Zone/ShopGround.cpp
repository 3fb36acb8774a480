/*
 * Lays the ground of the shop's preview through a segment streamer that each object owns. A
 * factory set during static initialisation hands out the objects. InstallTileSet picks the tile
 * groups, while Build configures the streamer, runs it once and then scales and places the result.
 */
#include "Game/Level/Zone/ShopGround.h"

#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Zone/ZoneGround.h"
#include "Game/LevelFramework/ZoneTable.h"

namespace game {
namespace {
const bool s_installed = ShopPreviewGround::SetFactory([]() -> std::unique_ptr<IShopPreviewGround> {
    return std::make_unique<ShopGround>();
});
constexpr float kGroundScale = 1.2f;
}  // namespace

void ShopGround::InstallTileSet(int levelType) {
    // An unknown level type leaves the current tile groups in place.
    if (const ZoneDescription* zone = ZoneTable::Find(levelType))
        GroundTiles::SetTileGroups(ZoneGround::CreateTileSet(*zone));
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
    // Parent, camera, start segment and tileset are all set by now, as this is the one update
    // Build runs.
    m_streamer.Update(1.0f);
    m_streamer.SetScale(kGroundScale);
    m_streamer.SetPosition(engine::CCPoint(0.f, offsetY));
}

}  // namespace game
