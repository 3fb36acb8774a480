#pragma once
// The swamp zone's level.
#include "Game/Level/LevelBase.h"

namespace game {

class Swamp : public LevelBase {
public:
    static constexpr LevelType kZone = static_cast<LevelType>(4);

    explicit Swamp(std::unique_ptr<LevelContext> context) : LevelBase(kZone, std::move(context)) {}
    // Registers the zone's level with the level factory.
    static bool Register();

    void SetupZone() override;
    BackgroundLayer* CreateBackground() override;
};

}  // namespace game
