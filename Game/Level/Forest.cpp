#include "Game/Level/Forest.h"

#include "Game/Environments/BackgroundLayer.h"
#include "Game/Level/ZoneSetup.h"
#include "Game/Foundation/LevelFactory.h"

namespace game {

namespace {
const bool s_registered = Forest::Register();
}  // namespace

bool Forest::Register() {
    return LevelFactory::Instance()->Register(kZone, [](std::unique_ptr<LevelContext>& context) -> LevelBase* {
        auto* level = new Forest(std::move(context));
        if (!level->init()) {
            delete level;
            return nullptr;
        }
        level->autorelease();
        return level;
    }, {"forest"}, {});
}

void Forest::SetupZone() {
    LevelBase::SetupZone();
    SetUpZoneLevel(*this, "forest");
}

BackgroundLayer* Forest::CreateBackground() { return BackgroundLayer::create(engine::ccc3(110,160,190)); }

}  // namespace game
