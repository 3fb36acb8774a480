/*
 * Creates the pickable registry when first asked for and returns that instance from then on.
 */
#include "Game/Foundation/PickableFactory.h"

#include "Game/Foundation/Singleton.h"

namespace game {

PickableFactory::PickableFactory() = default;

PickableFactory* PickableFactory::Instance() { return HeldInstance<PickableFactory>(); }

}  // namespace game
