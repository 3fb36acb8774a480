/*
 * Registers the "boulder" kind with the obstacle factory during static initialisation, with a
 * maker that builds a Boulder from its context.
 */
#include "Game/Obstacles/Boulder.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Boulder::Register();

}  // namespace

int Boulder::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId, [](std::unique_ptr<ObstacleContext>& context) { return Make<Boulder>(context, kKindId, true); },
        {"boulder"}, {});
    return 1;
}

}  // namespace game
