#pragma once
// The text popup: a message of one or more lines ("\n" separates them) above a fixed set of
// buttons. Type 0 has an accept button (result 0), type 1 accept and reject (1 and 2), type 4
// cloud and device (4 and 5); any other type has no buttons and is closed by its owner, a
// countdown or the back key.
#include <string>
#include <vector>

#include "Game/UI/PopupWindow.h"

namespace game {

class MessageBox : public PopupWindow {
public:
    static constexpr int kTypeAccept = 0;
    static constexpr int kTypeAcceptReject = 1;
    static constexpr int kTypeCloudDevice = 4;
    static constexpr int kResultAccept = PopupButtonYes;  // of type 1
    static constexpr int kResultReject = PopupButtonReject;

    // Autoreleased; `scale` scales the text lines.
    static MessageBox* create(const std::string& text, int type, float scale);
    // The same with the text of that category and id in the current language (unformatted).
    static MessageBox* createWithTextId(int category, int textId, int type, float scale);

    bool initWithText(const std::string& text, int type, float scale);
    // Answer as the accept (or reject) button's press does.
    void OnAccept(engine::CCObject*) { if (m_accept != nullptr) OnButton(m_accept); }
    void OnReject(engine::CCObject*) { if (m_reject != nullptr) OnButton(m_reject); }
    // The lines follow every opacity the popup gets, its fades included.
    void setOpacity(GLubyte opacity) override;

    const std::string& GetText() const { return m_text; }
    int GetType() const { return m_type; }
    const std::vector<engine::CCMenuItemLabel*>& GetLines() const { return m_lines; }
    engine::CCMenuItem* GetAcceptButton() const { return m_accept; }
    engine::CCMenuItem* GetRejectButton() const { return m_reject; }  // type 1 only

private:
    std::string m_text;
    int m_type = kTypeAccept;
    std::vector<engine::CCMenuItemLabel*> m_lines;  // children of the box, top to bottom
    engine::CCMenuItem* m_accept = nullptr;         // children of the button menu
    engine::CCMenuItem* m_reject = nullptr;
};

}  // namespace game
