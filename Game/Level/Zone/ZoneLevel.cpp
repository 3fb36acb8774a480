/*
 * Registers one maker per zone row with the level factory during static initialisation. A maker
 * builds a level tied to its row, and the row then supplies what SetupZone and CreateBackground
 * need. Makers and levels both hold the row by reference, so the table's rows must outlive them.
 */
#include "Game/Level/Zone/ZoneLevel.h"

#include "Game/Environments/BackgroundFactory.h"
#include "Game/Foundation/LevelFactory.h"
#include "Game/Level/Zone/ZoneGround.h"

namespace game {

namespace {
const bool s_registered = ZoneLevel::Register();
}  // namespace

ZoneLevel::ZoneLevel(const ZoneDescription& zone, std::unique_ptr<LevelContext> context)
    : LevelBase(zone.zone, std::move(context)), m_description(zone) {}

bool ZoneLevel::Register() {
    for (const ZoneDescription& zone : ZoneTable::All()) {
        // The level is initialised and autoreleased, or null (and nothing kept) when its init fails.
        const auto make = [&zone](std::unique_ptr<LevelContext>& context) -> LevelBase* {
            // The context moves out of the caller's pointer here, which is therefore empty
            // afterwards even when null is returned.
            auto* level = new ZoneLevel(zone, std::move(context));
            if (!level->init()) {
                delete level;
                return nullptr;
            }
            // This waits until init has succeeded, because an object already in the autorelease
            // pool must not be deleted by hand.
            level->autorelease();
            return level;
        };
        LevelFactory::Instance()->Register(zone.zone, make, {zone.name}, {});
    }
    return true;
}

void ZoneLevel::SetupZone() {
    LevelBase::SetupZone();
    ZoneGround::SetUpLevel(*this, m_description);
    SetTileGroups(ZoneGround::CreateTileSet(m_description));
}

BackgroundLayer* ZoneLevel::CreateBackground() {
    return BackgroundFactory::Create(BackgroundFactory::KindNamed(m_description.background));
}

}  // namespace game
