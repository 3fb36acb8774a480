#pragma once
// The forest zone's level: its sheet, ground tile set, tint colours, ambient sounds and background.
#include <memory>
#include <vector>

#include "Game/Level/LevelBase.h"
#include "Game/LevelFramework/TileGroup.h"

namespace game {

class Forest : public LevelBase {
public:
    static constexpr LevelType kZone = static_cast<LevelType>(2);

    explicit Forest(std::unique_ptr<LevelContext> context) : LevelBase(kZone, std::move(context)) {}
    // Registers the zone's level with the level factory.
    static bool Register();
    // A new ground tile set of the zone; also rebuilds the named terrain patterns.
    static std::unique_ptr<std::vector<TileGroup>> CreateTileSet();

    void SetupZone() override;
    BackgroundLayer* CreateBackground() override;

private:
    // Fills the zone's frame-name tables on the first call.
    static void InitTileNames();
};

}  // namespace game
