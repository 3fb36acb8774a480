#include "Game/Shop/ShopTutorialFrame.h"

#include "Game/Assets/FrameSprite.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {
constexpr int kTextCategory = 4;  // the shop tutorial's texts
constexpr int kLastText = 1;
constexpr float kTextScale = 0.6f;
constexpr float kTextHeight = 44.f;  // design points, centred 20 above the frame's middle
}  // namespace

ShopTutorialFrame* ShopTutorialFrame::create() {
    auto* frame = new ShopTutorialFrame();
    if (!frame->init()) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool ShopTutorialFrame::init() {
    if (!engine::CCNodeRGBA::init()) return false;
    FrameSpriteDesc desc = MenuFrame::Small();
    desc.innerSize = engine::CCSize(130.f, 60.f);
    m_frame = FrameSprite::create(desc);
    if (m_frame != nullptr) addChild(m_frame, 1);

    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    // The interface font's glyphs are larger than the frame was laid out for: the text is drawn
    // smaller, wrapping at the same width.
    m_label = engine::CCLabelBMFont::create("", TextManager::Instance().GetFontFile("fonts/small"),
                                            150.f * sx / kTextScale, engine::kCCTextAlignmentCenter);
    if (m_label == nullptr) m_label = engine::CCLabelBMFont::create();
    m_label->setScale(kTextScale);
    m_label->setPosition(engine::CCPoint(0.f, 20.f * sy));
    addChild(m_label, 2);

    m_menu = engine::CCMenu::create();
    if (m_menu == nullptr) return false;
    m_menu->setPosition(engine::CCPointZero);
    addChild(m_menu, 2);
    m_acceptButton =
        CCMenuItemSpriteSheet::create("Buttons/btn_accept_off.png", "Buttons/btn_accept_on.png", nullptr, this,
                                      menu_selector(ShopTutorialFrame::OnAccept));
    if (m_acceptButton != nullptr) {
        m_acceptButton->setPosition(engine::CCPoint(0.f, -25.f * sy));
        m_menu->addChild(m_acceptButton);
    }
    return true;
}

void ShopTutorialFrame::ShowText(int id) {
    m_label->setString(TextManager::Instance().Text(kTextCategory, id).c_str());
    // A longer text is drawn smaller, so that it stays above the accept button.
    const float height = m_label->getContentSize().height;
    const float room = kTextHeight * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    m_label->setScale(height * kTextScale > room ? room / height : kTextScale);
}

void ShopTutorialFrame::Report() {
    if (m_callback != nullptr) m_callback(m_callbackTarget, this, &m_step);
}

void ShopTutorialFrame::Start() {
    m_step = 0;
    ShowText(0);
    Report();
}

void ShopTutorialFrame::OnAccept(engine::CCObject* sender) {
    if (PopupWindow::IsBusy() || sender != m_acceptButton) return;
    ++m_step;
    if (m_step <= kLastText) ShowText(m_step);
    Report();
}

}  // namespace game
