#include "Game/Shop/NotEnoughCoinsPopup.h"

#include <algorithm>

#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

NotEnoughCoinsPopup* NotEnoughCoinsPopup::create(int textId) {
    auto* popup = new NotEnoughCoinsPopup();
    popup->m_textId = textId;
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool NotEnoughCoinsPopup::init() {
    if (!PopupWindow::init()) return false;
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    TextManager& texts = TextManager::Instance();
    m_label = engine::CCLabelBMFont::create(texts.Text(1, GetTextId()).c_str(), texts.GetFontFile("fonts/basic"),
                                            250.f * sx, engine::kCCTextAlignmentCenter);
    float labelHeight = 0.f;
    if (m_label != nullptr) {
        ScreenUtils::NodeSetPosOnScreen(m_label, ScreenUtils::AlignCenterX | ScreenUtils::AlignCenterY,
                                        engine::CCPoint(0.f, 20.f), true);
        addChild(m_label, 2);
        labelHeight = m_label->getContentSize().height * m_label->getScale();
    }
    AddButton(1, 0, PopupButtonAccept);
    AddButton(1, 2, PopupButtonReject);
    if (engine::CCMenu* menu = GetButtonMenu()) {
        menu->alignItemsHorizontallyWithPadding(50.f * sx);
        menu->setPosition(menu->getPosition() + engine::CCPoint(0.f, -20.f * sy));
    }
    frameBodySize = engine::CCSize(300.f * sx, std::max(100.f * sy, labelHeight - 5.f * sy + 50.f * sy));
    return true;
}

}  // namespace game
