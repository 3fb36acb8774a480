#pragma once
// The root of a screen. It ignores its anchor for position and is window-sized after init.
#include "Engine/Nodes/CCNode.h"

namespace engine {

class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override = default;
    static CCScene* create();
    bool init() override;
    // True for transition scenes.
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
