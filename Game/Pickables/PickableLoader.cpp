#include "Game/Pickables/PickableLoader.h"

namespace game {

void PickableLoader::CreatePickable(const std::shared_ptr<GroundObject>&) {}

void PickableLoader::CreatePattern(const std::shared_ptr<GroundObject>&) {}

void PickableLoader::Reset() {}

}  // namespace game
