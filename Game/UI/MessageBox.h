#pragma once
// The text popup: a message of one or more lines ("\n" separates them) above a fixed set of
// buttons. Type 0 has an accept button (result 0), type 1 accept and reject (1 and 2), type 4
// cloud and device (4 and 5); any other type has no buttons and is closed by its owner, a
// countdown or the back key. Columns, when given, stand side by side between the message and the
// buttons (the cloud-or-device question's two summaries).
//
// The box always fits the visible screen with its buttons: lines wrap at the width the screen
// leaves, the text shrinks (down to a legible size) when it is still too tall or too wide, and a
// text that does not fit even then is cut short with "...".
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
    // The smallest scale the text is shrunk to, of the interface font's design size.
    static constexpr float kMinTextScale = 0.6f;

    // Autoreleased; `scale` scales the text lines (the largest they are drawn).
    static MessageBox* create(const std::string& text, int type, float scale,
                              const std::vector<std::string>& columns = {});
    // The same with the text of that category and id in the current language (unformatted).
    static MessageBox* createWithTextId(int category, int textId, int type, float scale);

    bool initWithText(const std::string& text, int type, float scale, const std::vector<std::string>& columns = {});
    // Answer as the accept (or reject) button's press does.
    void OnAccept(engine::CCObject*) { if (m_accept != nullptr) OnButton(m_accept); }
    void OnReject(engine::CCObject*) { if (m_reject != nullptr) OnButton(m_reject); }
    // The lines follow every opacity the popup gets, its fades included.
    void setOpacity(GLubyte opacity) override;

    const std::string& GetText() const { return m_text; }
    int GetType() const { return m_type; }
    const std::vector<engine::CCMenuItemLabel*>& GetLines() const { return m_lines; }
    const std::vector<engine::CCMenuItemLabel*>& GetColumns() const { return m_columns; }
    // The scale the lines were drawn at, after shrinking to fit.
    float GetTextScale() const { return m_textScale; }
    engine::CCMenuItem* GetAcceptButton() const { return m_accept; }
    engine::CCMenuItem* GetRejectButton() const { return m_reject; }  // type 1 only

private:
    struct Block;
    // Lays the lines, columns and buttons out inside the frame at text scale `scale`; false when
    // they do not fit the screen at that scale.
    bool Layout(const std::vector<std::string>& lines, const std::vector<std::string>& columns, float scale,
                bool cutToFit);
    void RemoveText();

    std::string m_text;
    int m_type = kTypeAccept;
    float m_textScale = 1.f;
    std::vector<engine::CCMenuItemLabel*> m_lines;    // children of the box, top to bottom
    std::vector<engine::CCMenuItemLabel*> m_columns;  // children of the box, left to right
    engine::CCMenuItem* m_accept = nullptr;           // children of the button menu
    engine::CCMenuItem* m_reject = nullptr;
};

}  // namespace game
