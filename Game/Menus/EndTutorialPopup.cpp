#include "Game/Menus/EndTutorialPopup.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int kContentZ = 2;
constexpr int kChoicesZ = 3;
constexpr float kChoiceOverlap = 20.f;  // design points the two choices overlap
constexpr float kChoicesDrop = 10.f;    // points

// One choice: the control mode's picture on the shared button background; pressing it closes the
// popup with its tag.
engine::CCMenuItem* Choice(const char* picture, int tag, PopupWindow* popup) {
    engine::CCMenuItem* item = CCMenuItemSpriteSheet::createNoDisabled(
        "Buttons/btn_contolmodebackground_off.png", "Buttons/btn_contolmodebackground_on.png", popup,
        menu_selector(PopupWindow::OnButton));
    if (item == nullptr) {
        // Without its pictures the choice is still there to be pressed.
        item = engine::CCMenuItem::create(popup, menu_selector(PopupWindow::OnButton));
        item->setContentSize(engine::CCSize(140, 90));
    }
    item->setTag(tag);
    // Centred on the background (the pictures differ in size, so a corner placement would show it
    // off centre).
    if (engine::CCSprite* mode = TextureManager::Instance().CreateSprite(picture, 1)) {
        mode->setPosition(engine::CCPoint(item->getContentSize().width / 2, item->getContentSize().height / 2));
        item->addChild(mode);
    }
    return item;
}

// Base point plus an offset in design points (scaled by the current scale mode).
void PlaceAt(engine::CCNode* node, const engine::CCPoint& base, const engine::CCPoint& offset) {
    node->setPosition(engine::CCPoint(base.x + offset.x * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
                                      base.y + offset.y * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode)));
}

}  // namespace

EndTutorialPopup* EndTutorialPopup::create() {
    auto* popup = new EndTutorialPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool EndTutorialPopup::init() {
    if (!PopupWindow::init()) return false;
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
    TextManager& texts = TextManager::Instance();
    const char* font = texts.GetFontFile("fonts/basic");
    const engine::CCPoint origin(0.f, 0.f);

    m_content = engine::CCNodeRGBA::create();
    addChild(m_content, kContentZ);
    m_content->setCascadeOpacityEnabled(true);

    float titleHeight = 0.f;
    m_title = engine::CCLabelBMFont::create(texts.Text(1, 31).c_str(), font, -1.f, engine::kCCTextAlignmentCenter);
    if (m_title != nullptr) {
        PlaceAt(m_title, origin, engine::CCPoint(0.f, -55.f));
        // A title wider than the body would spill over the frame: it is scaled down to fit.
        ScreenUtils::FitNodeWidth(m_title, kBodyWidth * sx, 1.f);
        m_content->addChild(m_title, 2);
        titleHeight = m_title->getContentSize().height * m_title->getScale() - 5.f * sy;
    }

    m_choices = FenwaxMenu::create();
    if (m_choices != nullptr) {
        addChild(m_choices, kChoicesZ);
        m_swipes = Choice("Buttons/btn_contolmodeswipes.png", kResultSwipes, this);
        m_buttons = Choice("Buttons/btn_controlmodebuttons.png", kResultButtons, this);
        m_choices->addChild(m_swipes, 0);
        m_choices->addChild(m_buttons, 0);
        m_choices->alignItemsHorizontallyWithPadding(-kChoiceOverlap * sx);
        m_choices->setPosition(m_choices->getPosition() + engine::CCPoint(0.f, -kChoicesDrop));
        // The popup's show animation scales its children about their anchor: with no size the
        // menu's anchor is its origin, so the choices stay where they were laid out.
        m_choices->setContentSize(engine::CCSize(0.f, 0.f));
    }

    m_note = engine::CCLabelBMFont::create(texts.Text(1, 32).c_str(), font, kBodyWidth, engine::kCCTextAlignmentLeft);
    if (m_note != nullptr) {
        PlaceAt(m_note, origin, engine::CCPoint(0.f, -235.f));
        // The interface font is larger than the popup was laid out for: wrapped at the body's width
        // the note ran over the frame's bottom edge, so it is drawn on one line, scaled to fit.
        m_note->setWidth(0.f);
        ScreenUtils::FitNodeWidth(m_note, kBodyWidth * sx, 1.f);
        m_content->addChild(m_note, 2);
    }

    // Long translations and large fonts make the body as tall as the title.
    const float bodyHeight = titleHeight < kMinBodyHeight ? kMinBodyHeight : titleHeight;
    frameBodySize = engine::CCSize(kBodyWidth * sx, bodyHeight * sy);
    PlaceAt(m_content, engine::CCPoint(win.width / 2, win.height / 2 + bodyHeight / 2), origin);
    return true;
}

}  // namespace game
