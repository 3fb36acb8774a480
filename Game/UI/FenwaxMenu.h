#pragma once
// The engine menu with one extra switch, the touch flag, so that a page can silence all its
// buttons at once without touching the menu's enabled state or its touch registration.
#include "Engine/engine.h"

namespace game {

class FenwaxMenu : public engine::CCMenu {
public:
    // An empty, window-sized menu at the window's centre with its touch flag on; null when the
    // engine menu cannot be set up.
    static FenwaxMenu* create();

    // While off, a touch that begins on the menu is refused and passes on to the handlers below.
    // A touch claimed before the flag went off runs to its end.
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;

    bool touchFlag = true;
};

}  // namespace game
