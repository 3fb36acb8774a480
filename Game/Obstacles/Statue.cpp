/*
 * Registers the kind during static initialization; passing kKindId as the variant id selects row
 * 4, obs_statue_01.png, three by five tiles.
 */
#include "Game/Obstacles/Statue.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Statue::Register();

}  // namespace

int Statue::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId, [](std::unique_ptr<ObstacleContext>& context) { return Make<Statue>(context, kKindId, true); },
        {"statue"}, {});
    return 1;
}

}  // namespace game
