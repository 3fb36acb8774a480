#pragma once
// The ground under the shop's hero preview: the zone's tile set and the menu's own segment, laid
// by a segment streamer of its own (the level's shared one keeps the run's chain). Installed as
// the shop scene's ground builder by a static object of its file.
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Shop/ShopPreviewGround.h"

namespace game {

class ShopGround : public IShopPreviewGround {
public:
    void InstallTileSet(int levelType) override;
    void Build(engine::CCNode* parent, ICameraContainer* camera, float offsetY) override;

    const LevelSegmentStreamer& GetStreamer() const { return m_streamer; }

private:
    LevelSegmentStreamer m_streamer;
};

}  // namespace game
