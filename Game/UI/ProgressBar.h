#pragma once
// A bar gauge: a value from 0 to a maximum shown as the filled share of a bar image, over or under
// an optional background image. The bar fills from the left when its image is wider than tall, and
// from the bottom otherwise. The node's position is the gauge's centre.
#include <string>

#include "Engine/engine.h"

namespace game {

class ProgressBar : public engine::CCNodeRGBA {
public:
    // An empty background frame name means no background. Null when the bar's frame is missing.
    static ProgressBar* create(const std::string& backgroundFrame, const std::string& barFrame, float maximum,
                               bool backgroundInFront);
    explicit ProgressBar(float maximum) : maximum(maximum) {}

    // A background in front draws over the bar (so a frame can mask the bar's ends), otherwise
    // behind it. Starts empty.
    virtual bool InitWithFrames(const std::string& backgroundFrame, const std::string& barFrame,
                                bool backgroundInFront);

    // Shown at once; a value below 0 or above the maximum is ignored and the last one stays.
    void SetValue(float value);

    engine::CCProgressTimer* GetProgressTimer() const { return m_bar; }
    engine::CCSprite* GetBackground() const { return m_background; }

    // The value that fills the bar. Owners may change it and then call SetValue; keep it above 0.
    float maximum;

private:
    engine::CCProgressTimer* m_bar = nullptr;  // child at z 1
    engine::CCSprite* m_background = nullptr;  // child at z 0, or 2 in front; null without one
};

}  // namespace game
