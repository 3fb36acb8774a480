#include "Game/UI/MessageBox.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/PopupButton.h"

namespace game {
namespace {

constexpr float kTextWidth = 300.f;   // design points
constexpr float kButtonsBelow = 50.f;  // design points below the text's centre

}  // namespace

MessageBox* MessageBox::create(const std::string& text, int type, float scale) {
    auto* box = new MessageBox();
    if (!box->initWithText(text, type, scale)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

MessageBox* MessageBox::createWithTextId(int category, int textId, int type, float scale) {
    return create(TextManager::Instance().Text(category, textId), type, scale);
}

bool MessageBox::initWithText(const std::string& text, int type, float scale) {
    if (!PopupWindow::init()) return false;
    m_text = text;
    m_type = type == kTypeAcceptReject ? kTypeAcceptReject : kTypeAccept;

    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    engine::CCNode* content = engine::CCNode::create();
    content->setPosition(engine::CCPoint(win.width / 2, win.height / 2));
    content->setScale(scale);
    addChild(content);

    TextManager& texts = TextManager::Instance();
    if (engine::CCLabelBMFont* label = engine::CCLabelBMFont::create(
            m_text.c_str(), texts.GetFontFile("fonts/basic"), kTextWidth, engine::kCCTextAlignmentCenter))
        content->addChild(label);

    m_accept = CreatePopupButton("Buttons/btn_accept", this, menu_selector(MessageBox::OnAccept));
    engine::CCMenu* menu = engine::CCMenu::createWithItem(m_accept);
    if (m_type == kTypeAcceptReject) {
        m_reject = CreatePopupButton("Buttons/btn_reject", this, menu_selector(MessageBox::OnReject));
        menu->addChild(m_reject);
    }
    menu->alignItemsHorizontallyWithPadding(40.f);
    menu->setPosition(engine::CCPoint(0, -kButtonsBelow));
    content->addChild(menu);
    SetCountdownPosition(engine::CCPoint(win.width / 2, win.height / 2 - (kButtonsBelow + 40.f) * scale));
    return true;
}

void MessageBox::OnAccept(engine::CCObject*) { CloseWithResult(kResultAccept, 0); }

void MessageBox::OnReject(engine::CCObject*) { CloseWithResult(kResultReject, 0); }

}  // namespace game
