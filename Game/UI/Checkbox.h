#pragma once
// A labelled on/off control for menus: a box that flips between its unchecked (index 0) and
// checked (index 1) picture when tapped, with a caption to its right. Only the box is touch
// sensitive. A tap plays the click itself.
#include <string>

#include "Engine/engine.h"

namespace game {

class Checkbox : public engine::CCMenuItemToggle {
public:
    // The caption is text (1, textId) of the current language.
    static Checkbox* create(const std::string& uncheckedFrame, const std::string& checkedFrame, int textId,
                            engine::CCObject* target, engine::SEL_MenuHandler selector);
    bool init(const std::string& uncheckedFrame, const std::string& checkedFrame, int textId,
              engine::CCObject* target, engine::SEL_MenuHandler selector);

    // Extra gap in points between the box's right edge and the caption.
    void SetLabelOffset(int offset);
    bool IsChecked() { return getSelectedIndex() == 1; }
    // Tells nobody and plays nothing.
    void SetChecked(bool checked) { setSelectedIndex(checked ? 1 : 0); }
    // Disabled, box and caption are drawn grey and taps do nothing.
    void SetEnabled(bool enabled);
    void OnToggle(engine::CCObject* sender);

    engine::CCLabelBMFont* GetLabel() const { return m_label; }

private:
    engine::CCLabelBMFont* m_label = nullptr;  // child
    engine::CCObject* m_target = nullptr;      // not retained, as menu items do
    engine::SEL_MenuHandler m_selector = nullptr;
    int m_labelOffset = 0;
};

}  // namespace game
