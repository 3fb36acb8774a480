#pragma once
// The base of every game scene: the back key through a KeypadLayer child, at most one hosted popup
// (at z 50, above the scene's own children), and the scene's per-frame update while it is on stage.
#include "Engine/engine.h"
#include "Game/UI/IKeypadListener.h"

namespace game {

class KeypadLayer;
class PopupWindow;
struct PopupResult;

class BasicScene : public engine::CCScene, public IKeypadListener {
public:
    static constexpr int kPopupZ = 50;

    ~BasicScene() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override {}
    // A popup over the scene whose dimming layer the renderer can stand for by darkening what is
    // drawn below it has that layer's fill spared.
    void visit() override;

    virtual void OnPopupShown(PopupWindow* popup) {}
    // The pressed button's value, 0 when the popup closed without one.
    virtual void OnPopupClosed(int result) {}
    // Hosts the popup unless a popup animates; a popup current before is simply replaced.
    virtual bool ShowPopup(PopupWindow* popup);
    // What the back key means in this scene; nothing by default.
    void OnBackKey() override {}

    // True when no popup was open; otherwise starts closing it and returns false, so back-key
    // handlers close an open popup first.
    bool ClosePopup();
    // The result callback of a hosted popup; forgets it when it is still the current one.
    void OnPopupResult(PopupWindow* popup, PopupResult* result);

    PopupWindow* GetCurrentPopup() const { return m_popup; }
    // A popup removed at once (closed without its animation and callbacks) is no longer current.
    void ForgetPopup(PopupWindow* popup) {
        if (m_popup == popup) m_popup = nullptr;
    }
    KeypadLayer* GetKeypadLayer() const { return m_keypad; }

private:
    bool DrawnLast(engine::CCNode* node);

    PopupWindow* m_popup = nullptr;  // a child of the scene
    KeypadLayer* m_keypad = nullptr;
};

}  // namespace game
