#pragma once
// A popup that shows one text with its buttons: type 0 has an accept button, type 1 an accept and
// a reject button. Accept ends the popup with result 1, reject with result 2.
#include <string>

#include "Game/UI/PopupWindow.h"

namespace engine {
class CCMenuItem;
}

namespace game {

class MessageBox : public PopupWindow {
public:
    static constexpr int kTypeAccept = 0;
    static constexpr int kTypeAcceptReject = 1;
    static constexpr int kResultAccept = 1;
    static constexpr int kResultReject = 2;

    // Autoreleased; `scale` scales the box's content.
    static MessageBox* create(const std::string& text, int type, float scale);
    // The same with the text of that category and id in the current language.
    static MessageBox* createWithTextId(int category, int textId, int type, float scale);

    bool initWithText(const std::string& text, int type, float scale);

    void OnAccept(engine::CCObject* sender);
    void OnReject(engine::CCObject* sender);

    const std::string& GetText() const { return m_text; }
    int GetType() const { return m_type; }
    engine::CCMenuItem* GetAcceptButton() const { return m_accept; }
    engine::CCMenuItem* GetRejectButton() const { return m_reject; }  // null for type 0

private:
    std::string m_text;
    int m_type = kTypeAccept;
    engine::CCMenuItem* m_accept = nullptr;  // children of the box's menu
    engine::CCMenuItem* m_reject = nullptr;
};

}  // namespace game
