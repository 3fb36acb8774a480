#pragma once
// The registry of level zones, by LevelType (1-4), one name per zone.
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
