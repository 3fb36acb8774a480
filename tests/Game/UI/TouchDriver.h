#pragma once
// Sends fingers through the director's touch dispatcher, as the desktop input does: locations in
// design points with y up (GL), one touch object per finger id kept from press to lift.
#include <map>

#include "Engine/engine.h"

namespace uitest {

class TouchDriver {
public:
    ~TouchDriver() {
        for (auto& [id, touch] : m_touches) touch->release();
    }
    void Begin(int id, engine::CCPoint gl) { Send(id, gl, 0); }
    void Move(int id, engine::CCPoint gl) { Send(id, gl, 1); }
    void End(int id, engine::CCPoint gl) { Send(id, gl, 2); }
    void Cancel(int id, engine::CCPoint gl) { Send(id, gl, 3); }

private:
    void Send(int id, engine::CCPoint gl, int phase) {
        auto* director = engine::CCDirector::sharedDirector();
        engine::CCTouch*& touch = m_touches[id];
        if (touch == nullptr) touch = new engine::CCTouch();
        const engine::CCPoint view = director->convertToUI(gl);
        touch->setTouchInfo(id, view.x, view.y);
        auto* set = engine::CCSet::create();
        set->addObject(touch);
        engine::CCEvent event;
        auto* dispatcher = director->getTouchDispatcher();
        switch (phase) {
            case 0: dispatcher->touchesBegan(set, &event); break;
            case 1: dispatcher->touchesMoved(set, &event); break;
            case 2: dispatcher->touchesEnded(set, &event); break;
            default: dispatcher->touchesCancelled(set, &event); break;
        }
        if (phase >= 2) {
            touch->release();
            m_touches.erase(id);
        }
    }
    std::map<int, engine::CCTouch*> m_touches;
};

}  // namespace uitest
