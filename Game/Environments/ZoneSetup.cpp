/*
 * Puts a zone's sprite sheet into the shared zone texture group; the level itself stays untouched.
 */
#include "Game/Environments/ZoneSetup.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Level/LevelBase.h"

namespace game {

void SetUpZoneLevel(LevelBase& level, const std::string& sheet) {
    (void)level;
    TextureManager::Instance().AddToGroup(kZoneTextureGroup, sheet);
}

}  // namespace game
