#include "Game/Level/Cave.h"

#include "Game/Environments/BackgroundLayer.h"
#include "Game/Level/ZoneSetup.h"
#include "Game/Foundation/LevelFactory.h"

namespace game {

namespace {
const bool s_registered = Cave::Register();
}  // namespace

bool Cave::Register() {
    return LevelFactory::Instance()->Register(kZone, [](std::unique_ptr<LevelContext>& context) -> LevelBase* {
        auto* level = new Cave(std::move(context));
        if (!level->init()) {
            delete level;
            return nullptr;
        }
        level->autorelease();
        return level;
    }, {"cave"}, {});
}

void Cave::SetupZone() {
    LevelBase::SetupZone();
    SetUpZoneLevel(*this, "cave");
}

BackgroundLayer* Cave::CreateBackground() { return BackgroundLayer::create(engine::ccc3(60,55,70)); }

}  // namespace game
