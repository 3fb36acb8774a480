#pragma once
// A figure's fade: its opacity run to a new value over a time, the parts' own opacity held
// meanwhile, with a callback at the end.
#include <functional>

#include "Engine/engine.h"

namespace game {

class FTCCharacter;

class FTCFade {
public:
    explicit FTCFade(FTCCharacter& figure) : m_figure(figure) {}
    FTCFade(const FTCFade&) = delete;
    FTCFade& operator=(const FTCFade&) = delete;

    // Fades to `opacity` over `duration` seconds and calls `callback` at the end. The callback of
    // a fade before it is called first. Without a duration the opacity is set at once, and the
    // callback waits for the next fade or end.
    void To(float duration, GLubyte opacity, std::function<void()> callback);
    // The fade's end: calls its callback and lets the parts' opacity follow their key frames again.
    void Finish();

private:
    FTCCharacter& m_figure;
    std::function<void()> m_callback;
};

}  // namespace game
