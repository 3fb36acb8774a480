#pragma once
// The base of the game's popups: shown over the running scene (which hosts at most one), closed
// with a short animation, after which its result reaches three callbacks in turn: the owner's,
// an extra one, and the hosting scene's. While a show or close animation runs the process-wide
// busy flag is set and no other popup is accepted.
#include <functional>

#include "Engine/engine.h"

namespace game {

class BasicScene;
class PopupWindow;

// What a popup ends with: the popup and the pressed button's value.
struct PopupResult {
    PopupWindow* popup = nullptr;
    int value = 0;
};

class PopupWindow : public engine::CCLayer {
public:
    // The result callbacks get null when the popup closed without a result.
    using ResultCallback = std::function<void(PopupResult*)>;

    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.3f;

    static PopupWindow* create();
    bool init() override;

    // Hands the popup to the running scene and, when the scene accepts it, plays the show
    // animation. False when refused (no scene that hosts popups, or a popup animating).
    static bool Open(PopupWindow* popup);
    // Plays the show animation (busy while it runs).
    virtual void Show();
    // 1: removes the popup at once; 0: after the close animation. Then the callbacks run.
    virtual void Close(int immediate);
    // Ends with a button's value (the result the callbacks receive).
    void CloseWithResult(int value, int immediate);

    // A label under the buttons counts the whole seconds down; at 0 the popup closes with
    // `result` (unless it is closing already).
    void StartCountdown(float seconds, int result);
    // Where the countdown label goes (the popup's own space); the middle of the screen at first.
    void SetCountdownPosition(const engine::CCPoint& position) { m_countdownPosition = position; }
    // The countdown's label (null before StartCountdown) and the seconds left.
    engine::CCNode* GetCountdownLabel() const { return m_countdownLabel; }
    float GetCountdownLeft() const { return m_countdownLeft; }

    static bool IsBusy() { return s_busy; }
    // Set while a popup or a menu slides; input handlers ignore clicks meanwhile.
    static void SetBusy(bool busy) { s_busy = busy; }
    // Tests: clears the busy flag.
    static void ResetBusyForTesting() { s_busy = false; }

    void SetOwnerCallback(ResultCallback callback) { m_ownerCallback = std::move(callback); }
    void SetExtraCallback(ResultCallback callback) { m_extraCallback = std::move(callback); }
    void SetSceneCallback(ResultCallback callback) { m_sceneCallback = std::move(callback); }
    void SetOwnerScene(BasicScene* scene) { m_ownerScene = scene; }
    BasicScene* GetOwnerScene() const { return m_ownerScene; }
    bool IsClosing() const { return m_closing; }

private:
    void Finish();
    void CountdownTick();

    static inline bool s_busy = false;
    BasicScene* m_ownerScene = nullptr;
    ResultCallback m_ownerCallback;
    ResultCallback m_extraCallback;
    ResultCallback m_sceneCallback;
    bool m_hasResult = false;
    PopupResult m_result;
    bool m_closing = false;
    engine::CCNode* m_countdownLabel = nullptr;  // a child
    engine::CCPoint m_countdownPosition;
    float m_countdownLeft = 0.f;  // seconds
    int m_countdownResult = 0;
};

}  // namespace game
