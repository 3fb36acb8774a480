/*
 * Hands out one shared ElementContainer through the singleton helper.
 */
#include "Game/Traps/LevelShapes.h"

#include "Game/Foundation/Singleton.h"

namespace game {

ElementContainer* LevelShapes::Instance() { return HeldInstance<ElementContainer>(); }

}  // namespace game
