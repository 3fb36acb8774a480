#include "Game/Traps/TrapLoader.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"

namespace game {

void TrapLoader::CreateTrap(const std::shared_ptr<GroundObject>& object) {
    object->GetRequiredProperty(GroundObject::kValue);
    StringUtils::ParseSize(object->GetRequiredProperty(GroundObject::kTileSize));
}

void TrapLoader::LinkTriggers() {}

}  // namespace game
