#pragma once
// The base of the game's popups: a dimmed screen, content and a row of buttons inside a nine-piece
// frame. Opened over the running scene (which hosts at most one), it grows in with a 0.3 s fade;
// a button press (or CloseWithResult, a countdown, the scene's back key) shrinks it out again,
// after which its result reaches three callbacks in turn: the owner's, an extra one, and the
// hosting scene's; then the popup removes itself. While a show or close animation runs the
// process-wide busy flag is set: buttons all over the interface ignore presses meanwhile and no
// other popup is accepted.
#include <functional>
#include <optional>

#include "Engine/engine.h"
#include "Game/Assets/FrameSprite.h"

namespace game {

class BasicScene;
class PopupWindow;

// What a popup ends with: the popup and the pressed button's kind (or the value it was closed with).
struct PopupResult {
    PopupWindow* popup = nullptr;
    int value = 0;
};

// The popup buttons' kinds, which are also their tags and the values their presses end with.
enum PopupButtonKind : int {
    PopupButtonAccept = 0,
    PopupButtonYes = 1,
    PopupButtonReject = 2,
    PopupButtonCloud = 4,
    PopupButtonDevice = 5,
    PopupButtonResume = 6,
};

class PopupWindow : public engine::CCLayerRGBA {
public:
    // The result callbacks get null when the popup closed without a result.
    using ResultCallback = std::function<void(PopupResult*)>;

    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kFrameZ = 1;
    static constexpr int kButtonsZ = 3;
    static constexpr int kCountdownZ = 100;

    static PopupWindow* create();
    ~PopupWindow() override;
    bool init() override;
    // Off the stage its animation never ends: the busy flag it set goes with it.
    void onExit() override;

    // Hands the popup to the running scene and, when the scene accepts it, plays the show
    // animation. False when refused (no scene that hosts popups, or a popup animating): the popup
    // is then simply dropped with the autorelease pool.
    static bool Open(PopupWindow* popup);
    // The show animation (busy while it runs); OnShown follows its end.
    virtual void Show();
    virtual FrameSpriteDesc GetFrameDesc();
    virtual void OnShown() {}
    // Every button's selector: ignored while busy; clicks and closes with the button's kind.
    virtual void OnButton(engine::CCObject* sender);
    // Immediate: removed at once, no callbacks. Otherwise the close animation, then the callbacks.
    // Closing twice changes nothing.
    virtual void Close(int immediate);
    // Closes with `value` as the result, whether busy or not. The first result stands.
    void CloseWithResult(int value, int immediate = 0);

    // A button of that kind (labelled with text (category, id) when the kind has no picture of
    // its own) in the popup's button menu, which the first button creates at the screen centre.
    engine::CCMenuItem* AddButton(int textCategory, int textId, int kind);
    // The buttons' extent in the menu; (0, 0) without buttons.
    engine::CCSize GetButtonsSize();
    // Replaces the dimming layer under everything.
    void SetBackground(engine::CCNode* background);
    // The background follows at opacity / 255 of its maximum.
    void setOpacity(GLubyte opacity) override;

    // What of the colour below the background leaves when it is a black layer over the whole
    // screen drawn before the rest of the popup (none otherwise): the scene may then darken what
    // it draws below by that much instead of blending the layer over it.
    std::optional<float> DimmerKeep();
    // While set, the popup is drawn without its background, which the scene's darkening stands for.
    void SetDimmerFolded(bool folded) { m_dimmerFolded = folded; }
    void visit() override;

    // A label under the buttons counts the seconds down; at 0 the popup closes with `result`.
    void StartCountdown(float seconds, int result);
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

    engine::CCNode* GetBackground() const { return m_background; }
    engine::CCMenu* GetButtonMenu() const { return m_buttonMenu; }
    FrameSprite* GetFrame() const { return m_frame; }

    // Set by subclasses before Open.
    engine::CCPoint frameOffset;      // of the frame from the screen centre, design units
    engine::CCSize frameBodySize;     // the content the frame encloses, points
    float frameScale = 0.8f;          // final scale of frame and buttons; factor on the content's own
    float frameScaleOverride = 0.f;   // above 0: the frame's final scale instead
    int backgroundMaxOpacity = 100;

private:
    // The body grows to hold what the popup shows as it will stand once open (the content keeps
    // its places while the frame takes its scale): a countdown under the buttons, a line wider
    // than the body.
    void FitBodyToContent();
    void OnShowFinished();
    void OnCloseFinished();
    void UpdateCountdown(float dt);
    // The busy flag while this popup's show or close animation runs.
    void HoldBusy();
    void ReleaseBusy();

    static inline bool s_busy = false;
    bool m_holdsBusy = false;
    engine::CCNode* m_background = nullptr;  // retained, child at z 0
    engine::CCMenu* m_buttonMenu = nullptr;  // child at z 3
    FrameSprite* m_frame = nullptr;          // child at z 1, from Show
    BasicScene* m_ownerScene = nullptr;
    ResultCallback m_ownerCallback;
    ResultCallback m_extraCallback;
    ResultCallback m_sceneCallback;
    bool m_hasResult = false;
    bool m_dimmerFolded = false;
    PopupResult m_result;
    bool m_closing = false;
    bool m_countdownActive = false;
    engine::CCLabelBMFont* m_countdownLabel = nullptr;  // child at z 100
    float m_countdownLeft = 0.f;  // seconds
    int m_countdownResult = 0;
};

}  // namespace game
