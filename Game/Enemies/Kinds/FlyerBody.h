#pragma once
// The body of a flying enemy: one circle at the origin that meets only the ground. It is dynamic
// and floats (no gravity), so it stays where its flight or its attack leaves it.
#include <memory>

namespace game {

class Enemy;
class PhxEntity;

std::unique_ptr<PhxEntity> MakeFlyerBody(Enemy* owner, float radius, float density);

}  // namespace game
