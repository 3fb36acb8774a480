#pragma once
// Shows part of a sprite: a bar that grows from its midpoint at a change rate per axis, or a radial
// sweep about the midpoint that starts at 12 o'clock and turns clockwise (counter-clockwise when
// reversed). Percentage 0 to 100. The sprite is drawn by the timer, not as a child.
#include <vector>

#include "Engine/Nodes/CCNodeRGBA.h"

namespace engine {

class CCSprite;

enum CCProgressTimerType { kCCProgressTimerTypeRadial = 0, kCCProgressTimerTypeBar = 1 };

class CCProgressTimer : public CCNodeRGBA {
public:
    CCProgressTimer() = default;
    ~CCProgressTimer() override;

    static CCProgressTimer* create(CCSprite* sprite);
    bool initWithSprite(CCSprite* sprite);

    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type) { m_eType = type; }
    float getPercentage() const { return m_fPercentage; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    const CCPoint& getMidpoint() const { return m_tMidpoint; }
    // Each coordinate 0..1 in the sprite.
    void setMidpoint(const CCPoint& midpoint);
    const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }
    void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }
    bool isReverseDirection() const { return m_bReverseDirection; }
    void setReverseProgress(bool reverse) { m_bReverseDirection = reverse; }
    void setReverseDirection(bool reverse) { m_bReverseDirection = reverse; }

    void draw() override;

    // The visible region as corners in the sprite's unit square (tests): for a bar its min and
    // max; for a radial sweep the fan (midpoint first).
    std::vector<CCPoint> visibleAlphaPoints() const;

private:
    ccV3F_C4B_T2F pointAt(const CCPoint& alpha, const ccColor4B& color) const;
    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0;
    CCSprite* m_pSprite = nullptr;
    CCPoint m_tMidpoint{0.5f, 0.5f};
    CCPoint m_tBarChangeRate{1, 1};
    bool m_bReverseDirection = false;
};

}  // namespace engine
