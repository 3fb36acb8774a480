#pragma once
// An invisible layer that hands the back key to its listener while it is on stage: one call per
// key, nothing else (the listener decides what the key means).
#include "Engine/engine.h"
#include "Game/UI/IKeypadListener.h"

namespace game {

class KeypadLayer : public engine::CCLayer {
public:
    // Autoreleased, or null when the layer cannot be set up.
    static KeypadLayer* create(IKeypadListener* listener);
    bool init(IKeypadListener* listener);

    void keyBackClicked() override;
    // Its listener is going away: the layer hands it nothing more and leaves the keypad
    // dispatcher, on stage or not.
    void Detach();

private:
    using engine::CCLayer::init;
    IKeypadListener* m_listener = nullptr;
};

}  // namespace game
