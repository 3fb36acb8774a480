#pragma once
// A node that wants the scene's raw touches without being a layer, through a MenuTouchController.
#include "Engine/engine.h"

namespace game {

class ITouchListener {
public:
    virtual ~ITouchListener() = default;
    virtual void TouchBegan(engine::CCSet* touches, engine::CCEvent* event) = 0;
    virtual void TouchMoved(engine::CCSet* touches, engine::CCEvent* event) = 0;
    virtual void TouchEnded(engine::CCSet* touches, engine::CCEvent* event) = 0;
    virtual void TouchCancelled(engine::CCSet* touches, engine::CCEvent* event) = 0;
};

}  // namespace game
