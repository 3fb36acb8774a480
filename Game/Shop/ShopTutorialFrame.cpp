#include "Game/Shop/ShopTutorialFrame.h"

#include <algorithm>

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
// Design points. The text wraps at its frame's width in the small font at a size that reads, and
// shrinks (to no less than kMinTextScale) only when it still stands taller than its room; the
// frame grows to hold it, as far as the page gives it room. The node's origin is the middle of
// the frame's bottom edge.
constexpr float kTextScale = 0.75f;
constexpr float kMinTextScale = 0.65f;
constexpr float kInnerWidth = 190.f;   // the frame's inner width at most; its face reaches past it
constexpr float kTextOverInner = 25.f; // the text's width beyond the inner width, over the face
constexpr float kSideBorder = 40.f;    // the small frame's width border, on either side
constexpr float kButtonRoom = 34.f;    // below the text, for the accept button
constexpr float kFrameBorder = 25.f;   // the small frame's height border, on either side
constexpr float kTextTop = 15.f;       // above the text: the frame's rim and a gap
constexpr float kMinInnerHeight = 60.f;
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
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    m_label = engine::CCLabelBMFont::create("", TextManager::Instance().GetFontFile("fonts/small"),
                                            engine::kCCLabelAutomaticWidth, engine::kCCTextAlignmentCenter);
    if (m_label == nullptr) m_label = engine::CCLabelBMFont::create();
    addChild(m_label, 2);

    m_menu = engine::CCMenu::create();
    if (m_menu == nullptr) return false;
    m_menu->setPosition(engine::CCPointZero);
    // The frame stands over the page: its button answers before the page's menus under it. (The
    // page turns it off while a popup covers the page.)
    m_menu->setTouchPriority(engine::kCCMenuHandlerPriority - 1);
    addChild(m_menu, 2);
    m_acceptButton =
        CCMenuItemSpriteSheet::create("Buttons/btn_accept_off.png", "Buttons/btn_accept_on.png", nullptr, this,
                                      menu_selector(ShopTutorialFrame::OnAccept));
    if (m_acceptButton != nullptr) {
        m_acceptButton->setPosition(engine::CCPoint(0.f, (kFrameBorder + kButtonRoom / 2.f - 4.f) * sy));
        m_menu->addChild(m_acceptButton);
    }
    Fit(60.f);
    return true;
}

void ShopTutorialFrame::SetRoom(const engine::CCSize& room) {
    m_room = room;
    if (m_label->getString()[0] != '\0') ShowText(std::min(m_step, kLastText));
}

float ShopTutorialFrame::InnerWidth() const {
    return std::max(kMinInnerHeight, std::min(kInnerWidth, m_room.width - 2.f * kSideBorder));
}

void ShopTutorialFrame::Fit(float textHeight) {
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    if (m_frame != nullptr) m_frame->removeFromParentAndCleanup(true);
    FrameSpriteDesc desc = MenuFrame::Small();
    desc.innerSize = engine::CCSize(InnerWidth(), std::max(kMinInnerHeight, textHeight + kTextTop + kButtonRoom - kFrameBorder));
    m_frame = FrameSprite::create(desc);
    if (m_frame == nullptr) return;
    addChild(m_frame, 1);
    const float height = m_frame->GetWantedSize().height;
    m_frame->setPosition(engine::CCPoint(0.f, height / 2.f));
    // The text stands in the middle of the room above the button.
    const float roomBottom = (kFrameBorder + kButtonRoom) * sy, roomTop = height - kTextTop * sy;
    m_label->setPosition(engine::CCPoint(0.f, (roomBottom + roomTop) / 2.f));
}

void ShopTutorialFrame::ShowText(int id) {
    m_label->setString(TextManager::Instance().Text(kTextCategory, id).c_str());
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    const float textWidth = InnerWidth() + kTextOverInner;
    ScreenUtils::FitLabelWidth(m_label, textWidth * sx, kTextScale, kMinTextScale);
    // Wrapped at the size that reads: a text still too tall for the room is drawn smaller, never
    // below the floor.
    const float mostHeight = std::max(0.f, m_room.height - kTextTop - kButtonRoom - kFrameBorder) * sy;
    const float height = m_label->getContentSize().height * m_label->getScale();
    if (height > mostHeight) {
        const float scale = std::max(kMinTextScale, m_label->getScale() * mostHeight / height);
        ScreenUtils::FitLabelWidth(m_label, textWidth * sx, scale, kMinTextScale);
    }
    Fit(m_label->getContentSize().height * m_label->getScale() / sy);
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
