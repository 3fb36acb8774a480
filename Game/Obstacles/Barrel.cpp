/*
 * Registers the "barrel" kind with the obstacle factory during static initialisation, with a maker
 * that builds a Barrel from its context.
 */
#include "Game/Obstacles/Barrel.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = Barrel::Register();

}  // namespace

int Barrel::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId, [](std::unique_ptr<ObstacleContext>& context) { return Make<Barrel>(context, kKindId, true); },
        {"barrel"}, {});
    return 1;
}

}  // namespace game
