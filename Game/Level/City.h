#pragma once
// The city zone's level.
#include "Game/Level/LevelBase.h"

namespace game {

class City : public LevelBase {
public:
    static constexpr LevelType kZone = static_cast<LevelType>(1);

    explicit City(std::unique_ptr<LevelContext> context) : LevelBase(kZone, std::move(context)) {}
    // Registers the zone's level with the level factory.
    static bool Register();

    void SetupZone() override;
    BackgroundLayer* CreateBackground() override;
};

}  // namespace game
