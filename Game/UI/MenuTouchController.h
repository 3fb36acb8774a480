#pragma once
// An invisible layer that hands every touch event of the scene to its registered listeners, in
// order of registration. It filters nothing: each listener does its own hit testing.
#include <list>

#include "Engine/engine.h"
#include "Game/UI/ITouchListener.h"

namespace game {

class MenuTouchController : public engine::CCLayer {
public:
    static MenuTouchController* create();
    bool init() override;
    void ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesCancelled(engine::CCSet* touches, engine::CCEvent* event) override;

    // Appended without a duplicate check; a listener added twice hears every event twice.
    void AddListener(ITouchListener* listener);
    // Removes every entry of the listener; safe from inside a listener's handler.
    void RemoveListener(ITouchListener* listener);
    std::size_t GetListenerCount() const { return m_listeners.size(); }

private:
    using Handler = void (ITouchListener::*)(engine::CCSet*, engine::CCEvent*);
    void Dispatch(Handler handler, engine::CCSet* touches, engine::CCEvent* event);

    std::list<ITouchListener*> m_listeners;  // not owned
};

}  // namespace game
