#pragma once
// The in-game HUD over the running level: the pause button (and the skip-tutorial button while
// the tutorial runs), the hold area, the hero's health bar and run distance, the radial power-up
// timers, the on-screen control buttons of button-control mode, the boss bar, the "+n" gain
// popups of the crystal, score and life counters, the revive countdown and the tutorial's
// messages, hints and praise. The level makes it in its first load step and forwards the game
// systems' requests to it; it reaches the level back only through IInLevelHost.
//
// Offsets are design points of the 480 x 320 screen (x right, y up), placed against a screen
// corner or edge with ScreenUtils::NodeSetPosOnScreen.
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Foundation/IPauseable.h"

namespace engine {
class CCMenu;
class CCMenuItem;
}  // namespace engine

namespace game {

class LabelSprite;
class ProgressBar;
class TouchArea;

class UserInterfaceLayer : public BatchNodeLayer, public IPauseable {
public:
    static constexpr float kFadeSeconds = 0.3f;        // the HUD's fade when the menu opens or closes
    static constexpr float kHoldThreshold = 0.15f;     // seconds a touch is held before it holds the hero
    static constexpr float kGainPopupInterval = 2.4f;  // seconds between two popups of one counter
    static constexpr int kNoStep = 6;                  // no tutorial message shown yet

    // One counter's "+n" popups, shown one at a time from its queue.
    struct GainCounter {
        const char* icon = "";
        float x = 0.f;  // design points from the screen's horizontal centre
        std::deque<int32_t> queue;
        engine::CCSprite* splash = nullptr;  // children of the layer, made on the first popup
        LabelSprite* popup = nullptr;
        float timer = 0.f;  // seconds since the last popup
        int shown = 0;      // popups shown so far
    };

    UserInterfaceLayer();
    ~UserInterfaceLayer() override;
    // Autoreleased, or null when the layer cannot be initialised.
    static UserInterfaceLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The pause registry's: the button menu takes no touches while the level is paused.
    void Pause() override;
    void Resume() override;
    // The in-game menu opens (true) or has closed (false): the HUD fades out or in.
    virtual void SetPaused(bool paused);
    void update(float dt) override;

    // The pause and skip-tutorial buttons.
    void OnButton(engine::CCObject* sender);
    // The skip-tutorial question's answer (value 1: accept).
    void OnSkipTutorialConfirmed(int result);

    // --- Counters, timers, boss bar, countdown --------------------------------------------
    virtual void ShowBossBar() { m_bossBarWanted = true; }
    virtual void HideBossBar();
    virtual void QueueCrystalGain(int32_t amount) { m_counters[0].queue.push_back(amount); }
    virtual void QueueScoreGain(int32_t amount) { m_counters[1].queue.push_back(amount); }
    virtual void QueueLifeGain(int32_t amount) { m_counters[2].queue.push_back(amount); }
    // Seconds before the revived hero runs again; 0 or less hides the countdown.
    virtual void ShowResurrectionCountdown(float seconds);

    // --- Tutorial (the step's type, 0 to 5) -------------------------------------------------
    virtual void ShowTutorialMessage(int step);
    virtual void OnTutorialStepDone(int step);
    virtual void ShowTutorialHint(int step, int kind);
    virtual void ShowCustomHint(int id);
    void ClearTutorialHints();

    // --- For tests and the level ------------------------------------------------------------
    bool IsPaused() const { return m_paused; }
    float GetCountdown() const { return m_countdown; }
    engine::CCMenu* GetButtonMenu() const { return m_buttonMenu; }
    engine::CCMenuItem* GetPauseButton() const { return m_pauseButton; }
    engine::CCMenuItem* GetSkipButton() const { return m_skipButton; }
    TouchArea* GetHoldArea() const { return m_holdArea; }
    engine::CCNodeRGBA* GetContainer() const { return m_container; }
    // The panels the HUD's pieces stand on: the run's, and the boss bar's once it is built.
    std::vector<engine::CCNode*> GetPanels() const;
    // Design points down from the top edge that the HUD's top row (its panels, the boss bar's
    // included, its buttons and the counters' popups, in a row of their own where they do not
    // fit between the panels) takes: what comes over the run stands below.
    float GetTopRowHeight() const;
    // Design points from the left edge that the power-up timers' column takes, shown or not.
    float GetTimerColumnWidth() const;
    // The boss's messages stand below this many design points from the top edge (the level's
    // notice takes the band above).
    void SetMessagesTop(float points) { m_messagesTop = points; }
    engine::CCLabelBMFont* GetDistanceLabel() const { return m_distanceLabel; }
    ProgressBar* GetHealthBar() const { return m_healthBar; }
    ProgressBar* GetMagnetTimer() const { return m_magnetTimer; }
    ProgressBar* GetImmortalityTimer() const { return m_immortalityTimer; }
    ProgressBar* GetTimeScaleTimer() const { return m_timeScaleTimer; }
    TouchArea* GetUpButton() const { return m_upButton; }
    TouchArea* GetDownButton() const { return m_downButton; }
    TouchArea* GetAttackButton() const { return m_attackButton; }
    TouchArea* GetBlockButton() const { return m_blockButton; }
    engine::CCNodeRGBA* GetBossBar() const { return m_bossBar; }
    ProgressBar* GetBossHealthBar() const { return m_bossHealthBar; }
    engine::CCLabelBMFont* GetBossDistanceLabel() const { return m_bossDistanceLabel; }
    engine::CCLabelBMFont* GetBossMessage() const { return m_bossMessage; }
    bool IsBossBarWanted() const { return m_bossBarWanted; }
    const GainCounter& GetCounter(int index) const { return m_counters[index]; }  // crystal, score, life
    engine::CCLabelBMFont* GetCountdownLabel() const { return m_countdownLabel; }
    engine::CCLabelBMFont* GetMessageLabel() const { return m_messageLabel; }
    engine::CCLabelBMFont* GetPraiseLabel() const { return m_praiseLabel; }
    int GetMessageStep() const { return m_messageStep; }
    const std::vector<engine::CCNode*>& GetHints() const { return m_hints; }

private:
    void BuildControlButtons();
    static void OnControlButton(void* target, void* sender, void* args);
    void UpdateHold();
    void UpdateDistanceAndHealth();
    void UpdateTimers();
    void CreateBossBar();
    void UpdateBossBar();
    void UpdateCounters(float dt);
    void ShowGainPopup(GainCounter& counter);
    // Where the counters' popups go: between the run's panel and what stands right of it in the
    // top row while they fit there at a legible size, else in a row below the top row.
    struct Stretch {
        float left, right;  // world points
    };
    Stretch TopRowStretch(bool bossPanel) const;
    bool CountersFitTopRow(bool bossPanel) const;
    bool BossPanelTakesRoom() const;
    void MeasureGainPopups();
    void PlaceGainPopup(const GainCounter& counter);
    // World points down from the top edge that the panels and buttons of the top row take.
    float TopRowPanelsDepth() const;
    // The boss's distance stands in its panel, left of the boss's health, as wide as it fits.
    void FitBossDistance();
    void UpdateCountdownVisibility();
    // Tutorial pieces.
    void CreateTutorialWelcome();
    void CreateTutorialMessage();
    void EnsureMessageLabel();
    void FitMessage();
    engine::CCSprite* AddArrow(bool up);
    engine::CCNode* AddMarker(bool left);

    bool m_simulator = false;
    bool m_paused = false;
    engine::CCMenu* m_buttonMenu = nullptr;  // the nodes below are children, kept by the node tree
    engine::CCMenuItem* m_pauseButton = nullptr;
    engine::CCMenuItem* m_skipButton = nullptr;
    TouchArea* m_holdArea = nullptr;
    engine::CCNodeRGBA* m_container = nullptr;
    engine::CCSprite* m_panel = nullptr;      // behind health and distance
    engine::CCSprite* m_bossPanel = nullptr;  // behind the boss's health and distance
    float m_bossPanelHeight = 0.f;            // points, known before the bar is built
    float m_bossPanelWidth = 0.f;             // points, likewise
    bool m_bossBarLeaving = false;            // it slides away
    // The counters' popups, measured when the HUD is built: a slot that holds one at the
    // smallest legible size and at its full size (design points), and their row's height (points).
    float m_legibleSlot = 0.f;
    float m_rowSlot = 0.f;
    float m_counterRowDepth = 0.f;
    float m_messagesTop = 0.f;                // design points below the top edge
    engine::CCLabelBMFont* m_distanceLabel = nullptr;
    float m_shownMetres = std::numeric_limits<float>::quiet_NaN();  // whole metres on the label; none yet
    ProgressBar* m_healthBar = nullptr;
    int32_t m_lastHealth = -1;
    TouchArea* m_blockButton = nullptr;
    TouchArea* m_attackButton = nullptr;
    TouchArea* m_upButton = nullptr;
    TouchArea* m_downButton = nullptr;
    ProgressBar* m_magnetTimer = nullptr;
    ProgressBar* m_immortalityTimer = nullptr;
    ProgressBar* m_timeScaleTimer = nullptr;
    // The boss bar.
    engine::CCNodeRGBA* m_bossBar = nullptr;
    ProgressBar* m_bossHealthBar = nullptr;
    engine::CCLabelBMFont* m_bossDistanceLabel = nullptr;
    engine::CCLabelBMFont* m_bossMessage = nullptr;
    float m_bossBarHeight = 0.f;  // points
    bool m_blinking = false;
    bool m_bossBarWanted = false;
    GainCounter m_counters[3];
    engine::CCLabelBMFont* m_countdownLabel = nullptr;
    float m_countdown = 0.f;  // seconds, as last asked
    // The tutorial.
    int m_messageStep = kNoStep;
    engine::CCLabelBMFont* m_messageLabel = nullptr;
    engine::CCLabelBMFont* m_praiseLabel = nullptr;
    std::vector<engine::CCNode*> m_hints;  // children of the layer, in the order added
    int m_fightPrompt = 0;                 // the fight lesson's prompt the hints show, 0 for none
    std::vector<std::string> m_praise;
};

}  // namespace game
