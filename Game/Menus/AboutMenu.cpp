/*
 * Shows a menu page with a title, a back button, two social page buttons and a framed block of
 * four text lines, the last of which can be tapped. init makes the nodes, places them and then
 * corrects the lines for wrapped text; each stage relies on the one before. The tappable items all
 * report to OnButton, which tells them apart by comparing the sender with the stored pointers.
 * Links are opened through the platform service.
 */
#include "Game/Menus/AboutMenu.h"

#include <string>

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Menus/MenuPageHost.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kTextCategory = 1;
constexpr int kTextTitle = 55;
constexpr int kTextName = 56;
constexpr int kTextSupport = 57;
constexpr int kTextPrivacy = 15;
constexpr int kRightCentre = ScreenUtils::AlignRight | ScreenUtils::AlignCenterY;

// The label comes back without a parent, or null when the engine cannot make it, so callers test
// it before use.
engine::CCLabelBMFont* Label(const std::string& text, const char* font, float scale) {
    engine::CCLabelBMFont* label = engine::CCLabelBMFont::create(text.c_str(), TextManager::Instance().GetFontFile(font));
    if (label != nullptr) label->setScale(scale);
    return label;
}

void OpenUrl(const char* url) {
    // Without a platform service the link is dropped silently.
    if (IPlatformService* platform = IPlatformService::Instance()) platform->OpenURL(url);
}

}  // namespace

AboutMenu* AboutMenu::create() {
    // Until autorelease nobody else holds the page, so a failed init can delete it directly.
    // Afterwards the caller has to add it to a parent or retain it, or the pool frees it.
    auto* page = new AboutMenu();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool AboutMenu::init() {
    // The base has to be set up first: the items below go into m_menu, which is not made here.
    if (!BaseMenuPage::init()) return false;
    TextManager& texts = TextManager::Instance();
    // Takes null nodes, so that an item that could not be made leaves a gap and the rest of the
    // page is still laid out.
    auto place = [](engine::CCNode* node, int flags, const CCPoint& offset, bool anchor) {
        if (node != nullptr) ScreenUtils::NodeSetPosOnScreen(node, flags, offset, anchor);
    };

    FrameSpriteDesc desc = MenuFrame::Standard();
    desc.innerSize = engine::CCSize(200, 130);
    FrameSprite* frame = FrameSprite::create(desc);
    if (frame != nullptr) addChild(frame, 0);

    engine::CCLabelBMFont* title = Label(texts.Text(kTextCategory, kTextTitle), "fonts/title", 0.75f);
    if (title != nullptr) addChild(title, 5);

    // One handler serves every item; a new button needs its own pointer member and a branch in
    // OnButton.
    const auto selector = menu_selector(AboutMenu::OnButton);
    m_back = BackButton::create(this, selector);
    if (m_back != nullptr) m_menu->addChild(m_back);
    m_facebook = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_facebook.png", "Buttons/btn_facebook.png", this, selector);
    m_twitter = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_twitter.png", "Buttons/btn_twitter.png", this, selector);
    if (m_twitter != nullptr) m_menu->addChild(m_twitter, 5);
    if (m_facebook != nullptr) m_menu->addChild(m_facebook, 5);

    engine::CCLabelBMFont* name = Label(texts.Text(kTextCategory, kTextName), "fonts/title", 0.85f);
    if (name != nullptr) addChild(name, 1);
    // The lines wrap inside the frame's face (an address in a long language does not fit one line).
    const float lineWidth = desc.innerSize.width + 10.f;
    engine::CCLabelBMFont* support = Label(texts.Text(kTextCategory, kTextSupport), "fonts/basic", 0.7f);
    if (support != nullptr) {
        support->setAlignment(engine::kCCTextAlignmentCenter);
        // The limit is 210 (200 of face width plus 10) times the current horizontal screen scale.
        // The first scale passed repeats the one the label was made with.
        ScreenUtils::FitLabelWidth(support, lineWidth * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode), 0.7f, 0.55f);
        addChild(support, 1);
    }
    IPlatformService* platform = IPlatformService::Instance();
    // With no platform service the label is still made, with an empty text.
    m_version = Label(platform != nullptr ? platform->GetVersion() : std::string(), "fonts/basic", 0.7f);
    if (m_version != nullptr) addChild(m_version, 1);
    if (engine::CCLabelBMFont* privacy = Label(texts.Text(kTextCategory, kTextPrivacy), "fonts/small", 1.0f)) {
        privacy->setAlignment(engine::kCCTextAlignmentCenter);
        ScreenUtils::FitLabelWidth(privacy, lineWidth * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode), 1.0f, 0.8f);
        // The label goes into a menu item instead of straight onto the page, because only items of
        // a menu receive taps.
        m_privacy = engine::CCMenuItemLabel::create(privacy, this, selector);
        m_menu->addChild(m_privacy, 5);
    }

    place(frame, kRightCentre, CCPoint(-20, 25), true);
    place(title, ScreenUtils::AlignLeft | ScreenUtils::AlignTop, CCPoint(50, -25), true);
    place(m_back, ScreenUtils::AlignRight | ScreenUtils::AlignBottom, CCPoint(-10, 10), true);
    place(m_facebook, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom, CCPoint(10, 15), true);
    place(m_twitter, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom, CCPoint(60, 15), true);
    // The four lines stand centred on one axis, whatever their lengths.
    place(name, kRightCentre, CCPoint(-140, 70), false);
    place(support, kRightCentre, CCPoint(-140, 20), false);
    place(m_version, kRightCentre, CCPoint(-140, 0), false);
    place(m_privacy, kRightCentre, CCPoint(-140, -23), false);
    // A wrapped line pushes the ones below it down.
    ScreenUtils::NodeKeepBelow(m_version, support, 4.f);
    // This comes after the version line has been settled: the privacy line is measured against the
    // place that line ends up in, so swapping the two calls could leave them overlapping.
    ScreenUtils::NodeKeepBelow(m_privacy, m_version, 6.f);
    // What the wrapping pushed below the frame's face moves the four lines up together.
    if (frame != nullptr && m_privacy != nullptr) {
        // The lowest point text may reach: the frame's bottom edge plus its rim, scaled to the
        // screen because the boxes are in world units.
        const float face = ScreenUtils::NodeWorldBox(frame).getMinY() + MenuFrame::kRim * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
        // Positive when the last line sticks out. With the face at 60 and the line's bottom at 52,
        // all four lines rise by 8 and keep their gaps; a line ending at 65 gives -5 and nothing
        // moves.
        const float below = face - ScreenUtils::NodeWorldBox(m_privacy).getMinY();
        if (below > 0.f)
            for (engine::CCNode* line : {static_cast<engine::CCNode*>(name), static_cast<engine::CCNode*>(support),
                                         static_cast<engine::CCNode*>(m_version), static_cast<engine::CCNode*>(m_privacy)})
                if (line != nullptr) ScreenUtils::NodeMoveInWorld(line, engine::CCPoint(0.f, below));
    }
    return true;
}

// Takes the same path as a tap on the back button, with its click sound and busy check.
void AboutMenu::OnBack() { OnButton(m_back); }

void AboutMenu::OnButton(engine::CCObject* sender) {
    // The null test has to come before the comparisons: if the back button could not be made,
    // m_back is null and a null sender would match it. While a popup is busy, taps are ignored
    // without a sound.
    if (PopupWindow::IsBusy() || sender == nullptr) return;
    SoundManager::Instance().PlayEffect("ui_click");
    if (sender == m_back) {
        // The page host's callback may be unset; then the click is heard but the page stays.
        if (MenuPageHost::showPage) MenuPageHost::showPage(kPageOptions);
    } else if (sender == m_facebook) {
        OpenUrl(kFacebookPageUrl);
    } else if (sender == m_twitter) {
        OpenUrl(kTwitterPageUrl);
    } else if (sender == m_privacy) {
        OpenUrl(kPrivacyPolicyUrl);
    }
}

}  // namespace game
