#include "Game/Obstacles/DecorationSpawner.h"

namespace game {

void DecorationSpawner::Spawn(const std::shared_ptr<GroundObject>&) {}

}  // namespace game
