#include "Game/UI/MenuTouchController.h"

#include <algorithm>
#include <vector>

namespace game {

MenuTouchController* MenuTouchController::create() {
    auto* controller = new MenuTouchController();
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

bool MenuTouchController::init() {
    if (!engine::CCLayer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void MenuTouchController::AddListener(ITouchListener* listener) { m_listeners.push_back(listener); }

void MenuTouchController::RemoveListener(ITouchListener* listener) { m_listeners.remove(listener); }

void MenuTouchController::Dispatch(Handler handler, engine::CCSet* touches, engine::CCEvent* event) {
    // Listeners may come and go while they handle the event (a tap that takes a node off the
    // scene): walk a copy, and skip whoever is no longer registered when its turn comes. One
    // added meanwhile hears from the next event on.
    const std::vector<ITouchListener*> snapshot(m_listeners.begin(), m_listeners.end());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        ITouchListener* listener = snapshot[i];
        // A listener registered n times hears the event n times, as long as it stays registered.
        const auto registered = std::count(m_listeners.begin(), m_listeners.end(), listener);
        const auto earlier = std::count(snapshot.begin(), snapshot.begin() + static_cast<long>(i), listener);
        if (earlier >= registered) continue;
        (listener->*handler)(touches, event);
    }
}

void MenuTouchController::ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) {
    engine::CCLayer::ccTouchesBegan(touches, event);
    Dispatch(&ITouchListener::TouchBegan, touches, event);
}

void MenuTouchController::ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) {
    engine::CCLayer::ccTouchesMoved(touches, event);
    Dispatch(&ITouchListener::TouchMoved, touches, event);
}

void MenuTouchController::ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) {
    engine::CCLayer::ccTouchesEnded(touches, event);
    Dispatch(&ITouchListener::TouchEnded, touches, event);
}

void MenuTouchController::ccTouchesCancelled(engine::CCSet* touches, engine::CCEvent* event) {
    engine::CCLayer::ccTouchesCancelled(touches, event);
    Dispatch(&ITouchListener::TouchCancelled, touches, event);
}

}  // namespace game
