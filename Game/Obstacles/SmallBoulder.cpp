/*
 * Registers the kind during static initialization; passing kKindId as the variant id makes
 * StaticObstacle show row 3, stone_02.png, two tiles square.
 */
#include "Game/Obstacles/SmallBoulder.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = SmallBoulder::Register();

}  // namespace

int SmallBoulder::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId, [](std::unique_ptr<ObstacleContext>& context) { return Make<SmallBoulder>(context, kKindId, true); },
        {"smallboulder"}, {});
    return 1;
}

}  // namespace game
