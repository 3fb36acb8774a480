#pragma once
// The level of a zone: its row of the zone table gives the sheet, the ground tile set, the tint
// colours, the ambient sounds and the background. One kind for every zone, registered with the
// level factory under each zone's level type and name.
#include <memory>

#include "Game/Level/Scene/LevelBase.h"
#include "Game/LevelFramework/ZoneTable.h"

namespace game {

class ZoneLevel : public LevelBase {
public:
    ZoneLevel(const ZoneDescription& zone, std::unique_ptr<LevelContext> context);
    // Registers every zone of the zone table with the level factory.
    static bool Register();

    const ZoneDescription& GetDescription() const { return m_description; }

    void SetupZone() override;
    BackgroundLayer* CreateBackground() override;

private:
    const ZoneDescription& m_description;
};

}  // namespace game
