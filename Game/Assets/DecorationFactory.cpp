#include "Game/Assets/DecorationFactory.h"

#include "Game/Foundation/Singleton.h"

namespace game {

DecorationFactory* DecorationFactory::Instance() { return HeldInstance<DecorationFactory>(); }

}  // namespace game
