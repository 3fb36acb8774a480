#pragma once
// The one gameplay controller of the running level: the level session's mode, the pause counter
// every level system consults, and the touch gestures passed on to the hero's input.
#include <string>

#include "Engine/Geometry/CCGeometry.h"
#include "Game/Level/IHeroInput.h"
#include "Game/Scenes/IPauseable.h"

namespace game {

class GameController : public IPauseable {
public:
    static constexpr int kModeAdventure = 0;
    static constexpr int kModeSurvival = 1;

    static GameController& Instance();
    virtual ~GameController() = default;

    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    bool IsSurvival() const { return m_mode == kModeSurvival; }

    void Pause() override { ++m_pauseCounter; }
    // Never below 0, so a resume without a pause is harmless.
    void Resume() override {
        if (m_pauseCounter > 0) --m_pauseCounter;
    }
    int GetPauseCounter() const { return m_pauseCounter; }
    bool IsPaused() const { return m_pauseCounter > 0; }

    // The tutorial as the segment streamer sees it: whether it runs and its current step's segment.
    bool IsTutorialRunning() const { return m_tutorialRunning; }
    const std::string& GetTutorialSegment() const { return m_tutorialSegment; }
    void SetTutorialStep(bool running, const std::string& segmentPath) {
        m_tutorialRunning = running;
        m_tutorialSegment = segmentPath;
    }

    // Where the gestures go; null drops them.
    void SetHeroInput(IHeroInput* input) { m_heroInput = input; }

    // Gestures from the swipe tracker.
    void OnSwipe(int direction, const engine::CCPoint& start, const engine::CCPoint& end);
    void OnTap(const engine::CCPoint& point);
    void OnMultiTouch();
    void OnTouchReset();
    void OnTouchMoved(const engine::CCPoint& point);

private:
    GameController() = default;

    int m_pauseCounter = 0;
    int m_mode = kModeSurvival;
    IHeroInput* m_heroInput = nullptr;
    bool m_tutorialRunning = false;
    std::string m_tutorialSegment;
};

}  // namespace game
