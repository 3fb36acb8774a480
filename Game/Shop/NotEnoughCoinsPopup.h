#pragma once
// Tells the player that the crystals do not cover a price, with an accept and a reject button.
// The shop's rows open it with text 0 (the default message); other callers pass a text of their own.
#include "Game/UI/PopupWindow.h"

namespace game {

class NotEnoughCoinsPopup : public PopupWindow {
public:
    // Text id (category 1) of the message; below 1 the default one.
    static constexpr int kDefaultTextId = 23;

    static NotEnoughCoinsPopup* create(int textId);
    bool init() override;

    int GetTextId() const { return m_textId < 1 ? kDefaultTextId : m_textId; }
    engine::CCLabelBMFont* GetLabel() const { return m_label; }

private:
    int m_textId = 0;
    engine::CCLabelBMFont* m_label = nullptr;
};

}  // namespace game
