#pragma once
// The popup at the end of the tutorial: congratulations, then the choice of the control mode,
// swipes (result 1) or the on-screen buttons (result 2), and a note that the options can change it
// later. It stores nothing: the level that opened it stores the choice.
#include "Game/UI/PopupWindow.h"

namespace engine {
class CCMenuItem;
}

namespace game {

class FenwaxMenu;

class EndTutorialPopup : public PopupWindow {
public:
    static constexpr int kResultSwipes = 1;
    static constexpr int kResultButtons = 2;
    static constexpr float kMinBodyHeight = 230.f;  // design points
    static constexpr float kBodyWidth = 330.f;

    static EndTutorialPopup* create();
    bool init() override;

    // A press on either choice, as its button would (also for scripted answers).
    void OnSwipes(engine::CCObject* sender) { CloseWithResult(kResultSwipes, 0); }
    void OnButtons(engine::CCObject* sender) { CloseWithResult(kResultButtons, 0); }

    engine::CCMenuItem* GetSwipesButton() const { return m_swipes; }
    engine::CCMenuItem* GetButtonsButton() const { return m_buttons; }
    engine::CCNode* GetContent() const { return m_content; }
    engine::CCLabelBMFont* GetTitle() const { return m_title; }
    engine::CCLabelBMFont* GetNote() const { return m_note; }

private:
    engine::CCNodeRGBA* m_content = nullptr;  // the title and the note; children of the popup
    engine::CCLabelBMFont* m_title = nullptr;
    engine::CCLabelBMFont* m_note = nullptr;
    FenwaxMenu* m_choices = nullptr;
    engine::CCMenuItem* m_swipes = nullptr;  // children of the choices' menu
    engine::CCMenuItem* m_buttons = nullptr;
};

}  // namespace game
