#pragma once
// The forest zone's level.
#include "Game/Level/LevelBase.h"

namespace game {

class Forest : public LevelBase {
public:
    static constexpr LevelType kZone = static_cast<LevelType>(2);

    explicit Forest(std::unique_ptr<LevelContext> context) : LevelBase(kZone, std::move(context)) {}
    // Registers the zone's level with the level factory.
    static bool Register();

    void SetupZone() override;
    BackgroundLayer* CreateBackground() override;
};

}  // namespace game
