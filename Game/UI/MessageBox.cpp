#include "Game/UI/MessageBox.h"

#include <algorithm>

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr int kLineZ = 2;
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
    return create(category == 0 ? std::string() : TextManager::Instance().Text(category, textId), type, scale);
}

bool MessageBox::initWithText(const std::string& text, int type, float scale) {
    if (!PopupWindow::init()) return false;
    m_text = text;
    m_type = type;
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    if (type == kTypeAccept) {
        m_accept = AddButton(1, 0, PopupButtonAccept);
    } else if (type == kTypeAcceptReject) {
        m_accept = AddButton(1, 1, PopupButtonYes);
        m_reject = AddButton(1, 2, PopupButtonReject);
        if (GetButtonMenu() != nullptr) GetButtonMenu()->alignItemsHorizontallyWithPadding(25.f * sx);
    } else if (type == kTypeCloudDevice) {
        m_accept = AddButton(1, 1, PopupButtonCloud);
        m_reject = AddButton(1, 2, PopupButtonDevice);
        if (GetButtonMenu() != nullptr) GetButtonMenu()->alignItemsHorizontallyWithPadding(100.f * sx);
    }
    const engine::CCSize buttons = GetButtonsSize();
    frameBodySize = buttons;
    if (text.empty()) return true;

    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    const std::vector<std::string> lines = StringUtils::Split(text, "\n");
    const char* font = TextManager::Instance().GetFontFile("fonts/basic");
    float step = 0.f, startY = 0.f, height = 5.f * sy, widest = 0.f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::CCLabelBMFont* label =
            engine::CCLabelBMFont::create(lines[i].c_str(), font, win.width, engine::kCCTextAlignmentCenter);
        engine::CCNode* shown = label != nullptr ? static_cast<engine::CCNode*>(label) : engine::CCNode::create();
        engine::CCMenuItemLabel* item = engine::CCMenuItemLabel::create(shown);
        const engine::CCSize size = item->getContentSize();
        if (i == 0) {
            // Lines are spaced by half the first line's height.
            step = size.height * scale * 0.5f;
            startY = win.height * 0.5f + (buttons.height + static_cast<float>(lines.size()) * step) * 0.5f - 5.f * sy;
        }
        item->setPosition(engine::CCPoint(win.width * 0.5f, startY - static_cast<float>(i) * step));
        item->setScale(scale);
        addChild(item, kLineZ);
        m_lines.push_back(item);
        widest = std::max(widest, size.width);
        height += size.height;
    }
    if (GetButtonMenu() != nullptr)
        GetButtonMenu()->setPosition(engine::CCPoint(
            win.width * 0.5f, startY - static_cast<float>(lines.size()) * step - buttons.height * 0.5f));
    frameBodySize = engine::CCSize(std::max(buttons.width, widest), frameBodySize.height + height);
    return true;
}

void MessageBox::setOpacity(GLubyte opacity) {
    for (engine::CCMenuItemLabel* line : m_lines) line->setOpacity(opacity);
    PopupWindow::setOpacity(opacity);
}

}  // namespace game
