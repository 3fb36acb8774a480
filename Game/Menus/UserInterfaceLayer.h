#pragma once
// The in-game HUD over the running level. Until its controls, counters and hints are built it
// keeps what the level asked it to show, so that the requests are not lost and can be checked.
#include <cstdint>

#include "Game/Assets/BatchNodeLayer.h"

namespace game {

class UserInterfaceLayer : public BatchNodeLayer {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // Autoreleased, or null when the layer cannot be initialised.
    static UserInterfaceLayer* create();

    // Hides (true) or shows the controls and counters.
    virtual void SetPaused(bool paused) { m_paused = paused; }
    virtual void ShowBossBar() { m_bossBarShown = true; }
    virtual void HideBossBar() { m_bossBarShown = false; }
    virtual void ShowResurrectionCountdown(float seconds) { m_countdown = seconds; }
    virtual void ShowTutorialMessage(int step) { m_tutorialMessage = step; }
    virtual void OnTutorialStepDone(int step) { m_tutorialStepDone = step; }
    virtual void ShowTutorialHint(int step, int kind) {
        m_tutorialHint = step;
        m_tutorialHintKind = kind;
    }
    virtual void ShowCustomHint(int id) { m_customHint = id; }
    // The counters' "+n" animations.
    virtual void QueueCrystalGain(int32_t amount) { m_queuedCrystals += amount; }
    virtual void QueueScoreGain(int32_t amount) { m_queuedScore += amount; }
    virtual void QueueLifeGain(int32_t amount) { m_queuedLife += amount; }

    bool IsPaused() const { return m_paused; }
    bool IsBossBarShown() const { return m_bossBarShown; }
    float GetCountdown() const { return m_countdown; }
    int GetTutorialMessage() const { return m_tutorialMessage; }
    int GetTutorialStepDone() const { return m_tutorialStepDone; }
    int GetTutorialHint() const { return m_tutorialHint; }
    int GetTutorialHintKind() const { return m_tutorialHintKind; }
    int GetCustomHint() const { return m_customHint; }
    int32_t GetQueuedCrystals() const { return m_queuedCrystals; }
    int32_t GetQueuedScore() const { return m_queuedScore; }
    int32_t GetQueuedLife() const { return m_queuedLife; }

private:
    bool m_paused = false;
    bool m_bossBarShown = false;
    float m_countdown = 0.f;  // seconds
    int m_tutorialMessage = -1;
    int m_tutorialStepDone = -1;
    int m_tutorialHint = -1;
    int m_tutorialHintKind = 0;
    int m_customHint = -1;
    int32_t m_queuedCrystals = 0;
    int32_t m_queuedScore = 0;
    int32_t m_queuedLife = 0;
};

}  // namespace game
