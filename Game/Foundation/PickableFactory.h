#pragma once
// The registry of pickable kinds (ids 1-9). The name "ultra" lists the five special kinds.
// The pickables add their descriptor table (sprites, scale, worth per kind) here.
#include <memory>

#include "Game/Foundation/KindRegistry.h"

namespace game {

class Pickable;
struct PickableContext;

class PickableFactory : public KindRegistry<Pickable, std::unique_ptr<PickableContext>&> {
public:
    PickableFactory();
    static PickableFactory* Instance();
};

}  // namespace game
