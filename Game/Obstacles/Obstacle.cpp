#include "Game/Obstacles/Obstacle.h"

#include <utility>

#include "Game/LevelFramework/TileLayer.h"

namespace game {

Obstacle::Obstacle(std::unique_ptr<ObstacleContext>& context)
    : GameObject(context->layer), m_context(std::move(context)) {}

Obstacle::~Obstacle() = default;

}  // namespace game
