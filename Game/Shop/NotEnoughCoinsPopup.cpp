/*
 * Builds a popup from a wrapped message above a row of two buttons, and sizes its frame to fit
 * both. create stores the text id and then runs init, which measures the label and the buttons
 * first and places them afterwards.
 */
#include "Game/Shop/NotEnoughCoinsPopup.h"

#include <algorithm>

#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

NotEnoughCoinsPopup* NotEnoughCoinsPopup::create(int textId) {
    auto* popup = new NotEnoughCoinsPopup();
    // Has to be set before init, which picks the message through GetTextId.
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
    const float labelHeight = m_label != nullptr ? m_label->getContentSize().height * m_label->getScale() : 0.f;
    AddButton(1, 0, PopupButtonAccept);
    AddButton(1, 2, PopupButtonReject);
    if (engine::CCMenu* menu = GetButtonMenu()) menu->alignItemsHorizontallyWithPadding(50.f * sx);
    // The text above the buttons, however many lines it wraps to; the frame holds both. Offsets
    // are in the frame's own units: the popup shows what it holds at the frame scale.
    const float shown = frameScale > 0.f ? frameScale : 1.f;
    const float padding = 6.f * sy;
    const float buttons = GetButtonsSize().height;
    // At scale 1 with 30 high buttons, a 40 high label needs 40 + 30 + 12 = 82 and gets the
    // minimum of 100; an 80 high label gets 122.
    const float body = std::max(100.f * sy, labelHeight + buttons + 2.f * padding);
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const engine::CCPoint centre = director->getVisibleOrigin() + engine::CCPoint(director->getVisibleSize().width * 0.5f,
                                                                                  director->getVisibleSize().height * 0.5f);
    if (m_label != nullptr) {
        // In a body of 100 the 40 high label sits 50 - 6 - 20 = 24 above the centre, and the 30
        // high buttons 50 - 6 - 15 = 29 below it, both times the shown scale.
        m_label->setPosition(centre + engine::CCPoint(0.f, (body * 0.5f - padding - labelHeight * 0.5f) * shown));
        addChild(m_label, 2);
    }
    if (engine::CCMenu* menu = GetButtonMenu())
        menu->setPosition(centre + engine::CCPoint(0.f, (-body * 0.5f + padding + buttons * 0.5f) * shown));
    frameBodySize = engine::CCSize(300.f * sx, body);
    return true;
}

}  // namespace game
