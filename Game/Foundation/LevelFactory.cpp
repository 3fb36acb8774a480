/*
 * Builds the level registry on the first call and hands out that same one afterwards.
 */
#include "Game/Foundation/LevelFactory.h"

#include "Game/Foundation/Singleton.h"

namespace game {

LevelFactory* LevelFactory::Instance() { return HeldInstance<LevelFactory>(); }

}  // namespace game
