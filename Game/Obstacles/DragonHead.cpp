/*
 * Registers the dragonhead kind with the obstacle factory during static initialisation; its
 * creator passes the kind id and false to Make.
 */
#include "Game/Obstacles/DragonHead.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = DragonHead::Register();

}  // namespace

int DragonHead::Register() {
    ObstacleFactory::Instance()->Register(
        kKindId, [](std::unique_ptr<ObstacleContext>& context) { return Make<DragonHead>(context, kKindId, false); },
        {"dragonhead"}, {});
    return 1;
}

}  // namespace game
