/*
 * Puts the swamp level's creator into the level factory during static initialisation, and gives
 * the level its zone setup and background colour.
 */
#include "Game/Level/Swamp.h"

#include "Game/Environments/BackgroundLayer.h"
#include "Game/Level/ZoneSetup.h"
#include "Game/Foundation/LevelFactory.h"

namespace game {

namespace {
const bool s_registered = Swamp::Register();
}  // namespace

bool Swamp::Register() {
    return LevelFactory::Instance()->Register(kZone, [](std::unique_ptr<LevelContext>& context) -> LevelBase* {
        auto* level = new Swamp(std::move(context));
        // A level whose init fails is deleted here, and the creator returns null.
        if (!level->init()) {
            delete level;
            return nullptr;
        }
        // The caller must retain the level to keep it beyond the current autorelease pool.
        level->autorelease();
        return level;
    }, {"swamp"}, {});
}

void Swamp::SetupZone() {
    LevelBase::SetupZone();
    SetUpZoneLevel(*this, "swamp");
}

BackgroundLayer* Swamp::CreateBackground() { return BackgroundLayer::create(engine::ccc3(95,120,95)); }

}  // namespace game
