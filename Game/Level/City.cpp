#include "Game/Level/City.h"

#include "Game/Environments/BackgroundLayer.h"
#include "Game/Level/ZoneSetup.h"
#include "Game/Foundation/LevelFactory.h"

namespace game {

namespace {
const bool s_registered = City::Register();
}  // namespace

bool City::Register() {
    return LevelFactory::Instance()->Register(kZone, [](std::unique_ptr<LevelContext>& context) -> LevelBase* {
        auto* level = new City(std::move(context));
        if (!level->init()) {
            delete level;
            return nullptr;
        }
        level->autorelease();
        return level;
    }, {"city"}, {});
}

void City::SetupZone() {
    LevelBase::SetupZone();
    SetUpZoneLevel(*this, "city");
}

BackgroundLayer* City::CreateBackground() { return BackgroundLayer::create(engine::ccc3(150,150,175)); }

}  // namespace game
