#pragma once
// The base of every full-screen menu page: a plain node that owns one FenwaxMenu for its buttons
// (a child at z 6), knows whether it is shown and taking input, remembers the scene mode of its
// last Show, and holds the back handler its scene installs.
#include "Engine/engine.h"
#include "Game/UI/EventHandler.h"
#include "Game/UI/IMenuPage.h"

namespace game {

class FenwaxMenu;

class BaseMenuPage : public engine::CCNode, public IMenuPage {
public:
    static constexpr int kMenuZ = 6;

    // Creates the page's menu. Subclasses call it first, then add their buttons to GetMenu().
    bool init() override;

    engine::CCNode* GetNode() override { return this; }
    // Active, with the menu's touch flag on. `reshow` is true when the page comes back after a
    // popup closed and false when the scene shows it afresh; the base treats both alike. An
    // overriding Show does the same stores (call this first) and then its own work.
    virtual void Show(int sceneMode, bool reshow);
    // Inactive, with the menu's touch flag off; the page stays in the tree and drawn.
    void Hide() override;

    bool IsActive() const { return m_active; }
    FenwaxMenu* GetMenu() const { return m_menu; }
    // The first argument of the last Show.
    int GetSceneMode() const { return m_sceneMode; }

    // Installed by the owning scene; a new one replaces the old.
    void SetBackHandler(const EventHandler& handler) { m_backHandler = handler; }
    const EventHandler& GetBackHandler() const { return m_backHandler; }
    // What a page's back button ends in: the back handler, if installed, gets this page (as a
    // BaseMenuPage*) as sender and an empty EventArgs.
    void CallBackHandler();

protected:
    bool m_active = false;
    FenwaxMenu* m_menu = nullptr;  // a child of the page
    int m_sceneMode = 0;
    EventHandler m_backHandler;
};

}  // namespace game
