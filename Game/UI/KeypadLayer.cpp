#include "Game/UI/KeypadLayer.h"

namespace game {

KeypadLayer* KeypadLayer::create(IKeypadListener* listener) {
    auto* layer = new KeypadLayer();
    if (!layer->init(listener)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KeypadLayer::init(IKeypadListener* listener) {
    if (!engine::CCLayer::init()) return false;
    m_listener = listener;
    setKeypadEnabled(true);
    return true;
}

void KeypadLayer::Detach() {
    m_listener = nullptr;
    // Not through setKeypadEnabled: a layer that never left the stage still counts as running,
    // and one that did is already gone from the dispatcher, which takes a second removal calmly.
    engine::CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
}

void KeypadLayer::keyBackClicked() {
    if (m_listener) m_listener->OnBackKey();
}

}  // namespace game
