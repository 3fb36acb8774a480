#pragma once
// A rectangular touch target: a button with a normal and a pressed sprite, or an invisible
// rectangle. A press is reported once the finger has stayed down longer than the hold threshold
// (at once with a threshold of 0); a release only for a press that was reported. Owners may also
// poll whether the area is held.
#include <string>

#include "Engine/engine.h"
#include "Game/UI/EventHandler.h"

namespace game {

class TouchArea : public engine::CCLayerRGBA {
public:
    // A button from two sprite frames; its touch rectangle is the normal sprite's size.
    static TouchArea* create(const std::string& normalFrame, const std::string& pressedFrame);
    // An invisible area; a width of exactly 0 stands for the whole screen.
    static TouchArea* create(const engine::CCSize& size);

    bool init() override;
    void update(float dt) override;
    void ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) override;

    // The hit rectangle, centred on the node's origin.
    void SetTouchSize(const engine::CCSize& size);
    const engine::CCRect& GetTouchRect() const { return m_touchRect; }
    void UpdateSprites();
    // Held, and the press has been reported.
    bool IsPressed() const { return m_pressed && m_pressFired; }
    // Forgets the press without a callback (a finger held through a pause).
    void Reset();

    // Set directly by the owner. Both callbacks get the area as sender and a CCPoint* in GL
    // coordinates: the press's start, and the point where the finger lifted.
    float holdThreshold = 0.f;  // seconds
    bool enabled = true;
    EventHandler onPress;
    EventHandler onRelease;

    engine::CCSprite* GetNormalSprite() const { return m_normal; }
    engine::CCSprite* GetPressedSprite() const { return m_pressedSprite; }

private:
    engine::CCSprite* m_normal = nullptr;  // children; null for an invisible area
    engine::CCSprite* m_pressedSprite = nullptr;
    bool m_pressed = false;
    engine::CCRect m_touchRect;
    float m_holdTime = 0.f;
    bool m_pressFired = false;
    engine::CCPoint m_touchStart;
    bool m_hasTouch = false;
    int m_touchId = 0;
};

}  // namespace game
