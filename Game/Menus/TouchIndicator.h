#pragma once
// The tutorial's pulsing touch marker: a dot with a ring that grows and fades from it, over and
// over. Fading the marker fades both.
#include "Engine/engine.h"

namespace game {

class TouchIndicator : public engine::CCNodeRGBA {
public:
    // Autoreleased, or null when the node cannot be initialised.
    static TouchIndicator* create();
    bool init() override;

    engine::CCSprite* GetRing() const { return m_ring; }

private:
    void RestartRing();

    engine::CCSprite* m_ring = nullptr;  // child; null when its frame is missing
};

}  // namespace game
