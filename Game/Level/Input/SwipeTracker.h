#pragma once
// Turns the raw touches of a running level into the gestures of the touch control: a tap
// (attack), a vertical swipe (jump or slide), a hold with two or more fingers (stop or block) and
// its end, and where a single finger is (dragging ragdolls), each handed to the hero's input. Off
// while on-screen buttons are used.
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/IHeroInput.h"

namespace game {

class SwipeTracker {
public:
    static constexpr int kIdle = 0;
    static constexpr int kOneFinger = 1;
    static constexpr int kSeveralFingers = 2;
    static constexpr int kSwipeDone = 3;
    static constexpr float kTapTime = 0.2f;         // seconds of level time
    static constexpr float kSwipeDistance = 30.f;   // design points, times the vertical scale

    static SwipeTracker& Instance();

    void TouchesBegan(engine::CCSet* touches);
    void TouchesMoved(engine::CCSet* touches);
    void TouchesEnded(engine::CCSet* touches);
    void TouchesCancelled(engine::CCSet* touches);
    // Counts the hold time of a single finger; the level's fixed step.
    void Update(float dt);
    void Reset();

    // Where the gestures go (not owned); null drops them.
    void SetHeroInput(IHeroInput* input) { m_heroInput = input; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    int GetState() const { return m_state; }

private:
    struct TouchRecord {
        int id;
        engine::CCPoint start;
        engine::CCPoint current;
    };

    SwipeTracker() = default;
    SwipeDirection DetectSwipe(const TouchRecord& record) const;

    float m_heldTime = 0.f;
    bool m_enabled = true;
    int m_touchCount = 0;
    std::vector<TouchRecord> m_records;  // in the order the touches began
    int m_state = kIdle;
    SwipeDirection m_swipeDirection = SwipeDirection::None;
    IHeroInput* m_heroInput = nullptr;
};

}  // namespace game
