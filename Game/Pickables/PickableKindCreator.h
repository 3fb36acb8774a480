#pragma once
// The creator every pickable kind registers: the kind built from its descriptor and the context
// (taken over), then initialised; null (and nothing left) when init fails.
#include <memory>

#include "Game/Pickables/Pickable.h"
#include "Game/Pickables/PickableFactory.h"

namespace game {

template <class Kind>
PickableFactory::Creator MakePickableCreator(int kind) {
    return [kind](std::unique_ptr<PickableContext>& context) -> Pickable* {
        auto* object = new Kind(PickableFactory::Instance()->GetDescriptor(kind), context);
        if (!object->init()) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    };
}

}  // namespace game
