#pragma once
// A horizontal bar over a progress timer, from 0 to a maximum, with an optional background
// sprite behind or in front of it. Values outside the range are ignored; with an approach speed of
// 0 the bar shows a value at once, otherwise it moves towards it (units per second).
#include <string>

#include "Engine/engine.h"

namespace game {

class ProgressBar : public engine::CCNodeRGBA {
public:
    // An empty background frame name means no background. Null when the bar's frame is missing.
    static ProgressBar* create(const std::string& backgroundFrame, const std::string& barFrame, float maximum,
                               bool backgroundInFront);
    bool init(const std::string& backgroundFrame, const std::string& barFrame, float maximum, bool backgroundInFront);

    void SetValue(float value);
    float GetValue() const { return m_value; }
    float GetShownValue() const { return m_shown; }
    void SetMaximum(float maximum);
    float GetMaximum() const { return m_maximum; }
    void SetApproachSpeed(float unitsPerSecond) { m_speed = unitsPerSecond; }

    engine::CCProgressTimer* GetProgressTimer() const { return m_timer; }
    engine::CCSprite* GetBackground() const { return m_background; }

    void update(float dt) override;

private:
    using engine::CCNodeRGBA::init;
    void Show(float value);

    engine::CCProgressTimer* m_timer = nullptr;
    engine::CCSprite* m_background = nullptr;
    float m_maximum = 1.f;
    float m_value = 0.f;
    float m_shown = 0.f;
    float m_speed = 0.f;
};

}  // namespace game
