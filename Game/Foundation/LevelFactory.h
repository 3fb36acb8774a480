#pragma once
// The registry of the zones' levels, by LevelType, one name per zone (the zone table's rows).
#include <memory>

#include "Game/Foundation/KindRegistry.h"

namespace game {

class LevelBase;
struct LevelContext;

class LevelFactory : public KindRegistry<LevelBase, std::unique_ptr<LevelContext>&> {
public:
    static LevelFactory* Instance();
};

}  // namespace game
