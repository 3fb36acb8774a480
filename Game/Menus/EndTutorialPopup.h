#pragma once
// The question at the end of the tutorial: keep steering with swipes (result 1) or switch to the
// on-screen buttons (result 2).
#include "Game/UI/PopupWindow.h"

namespace engine {
class CCMenuItem;
}

namespace game {

class EndTutorialPopup : public PopupWindow {
public:
    static constexpr int kResultSwipes = 1;
    static constexpr int kResultButtons = 2;

    static EndTutorialPopup* create();
    bool init() override;

    void OnSwipes(engine::CCObject* sender);
    void OnButtons(engine::CCObject* sender);

    engine::CCMenuItem* GetSwipesButton() const { return m_swipes; }
    engine::CCMenuItem* GetButtonsButton() const { return m_buttons; }

private:
    engine::CCMenuItem* m_swipes = nullptr;  // children of the popup's menu
    engine::CCMenuItem* m_buttons = nullptr;
};

}  // namespace game
