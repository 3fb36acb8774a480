#pragma once
// The short piece of level ground the shop's hero runs on. Segments, tile maps and the zones' tile
// sets belong to the level, which sits above the shop, so the level side installs a builder at
// start-up and the shop scene only calls it. Without one the preview shows no ground.
#include <memory>

namespace engine {
class CCNode;
}

namespace game {

class ICameraContainer;

class IShopPreviewGround {
public:
    virtual ~IShopPreviewGround() = default;
    // Installs the ground tile set of a zone (level type 1 city, 2 forest, 3 cave, 4 swamp); any
    // other type keeps the installed one.
    virtual void InstallTileSet(int levelType) = 0;
    // Builds the ground under `parent`, following the container's camera, `offsetY` points above
    // the bottom of the screen; a second call replaces the first ground.
    virtual void Build(engine::CCNode* parent, ICameraContainer* camera, float offsetY) = 0;
};

namespace ShopPreviewGround {

using Factory = std::unique_ptr<IShopPreviewGround> (*)();
// Called from a static object of the builder's file; a later call replaces the factory.
bool SetFactory(Factory factory);
// A new builder, or null when none is installed.
std::unique_ptr<IShopPreviewGround> Create();

}  // namespace ShopPreviewGround
}  // namespace game
