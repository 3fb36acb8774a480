/*
 * Lays out the options page and turns each press or change of its controls into a setting, a sound
 * change, a question or a page change. init creates the controls from the stored settings and
 * gives them all the same handler, OnButton, which tells them apart by comparing the sender with
 * the member pointers. Reset and tutorial first go through Ask, and their work is done in the
 * On...Confirmed methods once the box is accepted. Show and Hide switch the touch input of the
 * sliders and of the options menu on and off. A control that could not be created stays null, and
 * the code that uses it tests for that.
 */
#include "Game/Menus/OptionsMenu.h"

#include <algorithm>
#include <string>

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/MusicManager.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Menus/MenuPageHost.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/Checkbox.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ScrollingList.h"
#include "Game/UI/Slider.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

// The ids below are entries of this text category.
constexpr int kTextCategory = 1;
constexpr int kTextTitle = 38;
constexpr int kTextHealthbars = 39;
constexpr int kTextButtonControl = 40;
constexpr int kTextLeftHand = 41;
constexpr int kTextVideoShare = 42;
constexpr int kTextResetQuestion = 19;
constexpr int kTextTutorialQuestion = 44;
constexpr int kRightCentre = ScreenUtils::AlignRight | ScreenUtils::AlignCenterY;
constexpr int kTopRight = ScreenUtils::AlignRight | ScreenUtils::AlignTop;
constexpr int kTopLeft = ScreenUtils::AlignLeft | ScreenUtils::AlignTop;
constexpr int kBottomLeft = ScreenUtils::AlignLeft | ScreenUtils::AlignBottom;
constexpr int kBottomRight = ScreenUtils::AlignRight | ScreenUtils::AlignBottom;

// Below 1 on screens proportionally taller than 3:2: the panel grows by its inverse.
float AspectFactor() {
    const float screen = ScreenUtils::GetScreenAspect();
    // An unknown screen aspect of 0 counts as the design aspect, which also avoids a division by
    // zero.
    return screen > 0 ? std::min(ScreenUtils::GetDesignAspect() / screen, 1.f) : 1.f;
}

// Accepts null, so init can lay out its controls without testing each one.
void Place(engine::CCNode* node, int flags, const CCPoint& offset) {
    if (node != nullptr) ScreenUtils::NodeSetPosOnScreen(node, flags, offset, true);
}

// Opens an accept/reject box and passes its result to the given method of the page. The callback
// keeps the page as a plain pointer, so the page has to live until the box is answered. If the box
// cannot be made, nothing is asked and the handler is not called.
void Ask(int textId, OptionsMenu* page, void (OptionsMenu::*handler)(PopupResult*)) {
    MessageBox* box = MessageBox::createWithTextId(kTextCategory, textId, MessageBox::kTypeAcceptReject, 1.0f);
    if (box == nullptr) return;
    box->SetOwnerCallback([page, handler](PopupResult* result) { (page->*handler)(result); });
    PopupWindow::Open(box);
}

}  // namespace

// A page that fails to initialise is deleted here and null returned; a good one is autoreleased,
// so the caller must add it to a parent or retain it.
OptionsMenu* OptionsMenu::create() {
    auto* page = new OptionsMenu();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Builds a two-state button whose index 0 means on and index 1 off; OnButton relies on that order.
// In the picture names the first word is the state and the second the look of the item, so
// "Buttons/btn_music" gives "Buttons/btn_music_on_off.png" and "Buttons/btn_music_on_on.png" for
// the on state.
engine::CCMenuItemToggle* OptionsMenu::MakeToggle(const char* base, bool on) {
    const std::string b = base;
    CCMenuItemSpriteSheet* onItem =
        CCMenuItemSpriteSheet::createNoTarget((b + "_on_off.png").c_str(), (b + "_on_on.png").c_str());
    CCMenuItemSpriteSheet* offItem =
        CCMenuItemSpriteSheet::createNoTarget((b + "_off_off.png").c_str(), (b + "_off_on.png").c_str());
    // Both items are needed: the argument list below ends at the first null, so a missing item
    // would cut it short and shift or drop a state.
    if (onItem == nullptr || offItem == nullptr) return nullptr;
    engine::CCMenuItemToggle* toggle =
        engine::CCMenuItemToggle::createWithTarget(this, menu_selector(OptionsMenu::OnButton), onItem, offItem, nullptr);
    if (toggle != nullptr) toggle->setSelectedIndex(on ? 0 : 1);
    return toggle;
}

// Adds the box to m_options, which therefore has to exist before the first call.
Checkbox* OptionsMenu::MakeCheckbox(int textId, bool checked) {
    Checkbox* box = Checkbox::create("Buttons/btn_checkbox_off.png", "Buttons/btn_checkbox_on.png", textId, this,
                                     menu_selector(OptionsMenu::OnButton));
    if (box == nullptr) return nullptr;
    m_options->addChild(box, 2);
    box->SetChecked(checked);
    // Shrinks a long caption to 140 units and never draws one above 0.8: a width of 200 gives 0.7,
    // a width of 100 would give 1.4 and is held at 0.8. The width test avoids a division by zero
    // for an empty caption.
    if (engine::CCLabelBMFont* label = box->GetLabel(); label != nullptr && label->getContentSize().width > 0)
        label->setScale(std::min(140.f / label->getContentSize().width, 0.8f));  // ends inside the frame's face
    box->SetLabelOffset(32);
    return box;
}

bool OptionsMenu::init() {
    // The base page goes first: m_menu, to which the buttons are added below, comes from it.
    if (!BaseMenuPage::init()) return false;
    // Has to come before the aspect factor and the placements, which are worked out through
    // ScreenUtils.
    ScreenUtils::Init();
    const float c = AspectFactor();
    GameSettings& settings = GameSettings::Instance();
    TextManager& texts = TextManager::Instance();

    FrameSpriteDesc frameDesc = MenuFrame::Standard();
    // Only the height follows the screen's shape: with a factor of 0.8 the inside is 200 wide and
    // 250 high.
    frameDesc.innerSize = engine::CCSize(200, 200 / c);
    FrameSprite* frame = FrameSprite::create(frameDesc);
    if (frame != nullptr) {
        addChild(frame, 0);
        Place(frame, kTopRight, CCPoint(-7, -20));
    }

    m_list = ScrollingList::create(true);
    if (m_list != nullptr) {
        // Without a frame the list falls back to the frame's basic inner size.
        const engine::CCSize size = frame != nullptr ? frame->getContentSize() : engine::CCSize(200, 200);
        m_list->SetSize(engine::CCSize(size.width / ScreenUtils::GetScaleX(3), size.height / ScreenUtils::GetScaleY(3) - 4));
        m_list->spacing = 0;
        Place(m_list, kTopRight, CCPoint(-126, -137 / c));
        addChild(m_list, 3);
        m_list->FitInto(frame, MenuFrame::kRim);
    }
    // Created before the toggles and check boxes, which become its children. It sits in the list,
    // or directly on the page at the same z when there is no list.
    m_options = FenwaxMenu::create();
    m_options->setContentSize(engine::CCSize(500, 200));
    m_options->setAnchorPoint(CCPoint(0, 0));
    if (m_list != nullptr) {
        m_list->AddItem(m_options, true, 0);
        m_list->touchEnabled = false;  // a clipping frame only: it never scrolls
    } else {
        addChild(m_options, 3);
    }

    m_sound = MakeToggle("Buttons/btn_volume", settings.GetSoundEnabled());
    if (m_sound != nullptr) m_options->addChild(m_sound);
    m_music = MakeToggle("Buttons/btn_music", settings.GetMusicEnabled());
    if (m_music != nullptr) m_options->addChild(m_music);

    if (engine::CCLabelBMFont* title =
            engine::CCLabelBMFont::create(texts.Text(kTextCategory, kTextTitle).c_str(), texts.GetFontFile("fonts/title"))) {
        Place(title, kTopLeft, CCPoint(50, -25));
        title->setScale(0.75f);
        addChild(title, 5);
    }

    const auto selector = menu_selector(OptionsMenu::OnButton);
    // This button and the back, tutorial and about buttons go into the page's own menu, outside
    // the list, so the list's frame does not clip them.
    m_reset = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_reset_off.png", "Buttons/btn_reset_on.png", this, selector);
    if (m_reset != nullptr) m_menu->addChild(m_reset);

    m_musicSlider = Slider::create("slider_front_off.png", "slider_back.png", this, selector);
    if (m_musicSlider != nullptr) {
        if (m_list != nullptr) m_list->AddItem(m_musicSlider, true, 0);
        m_musicSlider->SetValue(settings.GetMusicVolume());
    }
    m_soundSlider = Slider::create("slider_front_off.png", "slider_back.png", this, selector);
    if (m_soundSlider != nullptr) {
        if (m_list != nullptr) m_list->AddItem(m_soundSlider, true, 0);
        m_soundSlider->SetValue(settings.GetSoundVolume());
    }

    m_healthbars = MakeCheckbox(kTextHealthbars, settings.GetHealthbars());
    m_buttonControl = MakeCheckbox(kTextButtonControl, settings.GetButtonControl());
    m_leftHand = MakeCheckbox(kTextLeftHand, settings.GetButtonControlLeftHand());
    // The left-hand choice can be changed only while button control is on; Show and OnButton keep
    // to the same rule.
    if (m_leftHand != nullptr && m_buttonControl != nullptr) m_leftHand->SetEnabled(m_buttonControl->IsChecked());

    // The first row stands clear of the list's top edge (inside the frame's rim), which would cut it.
    const float y0 = 115 / c - 8;
    Place(m_sound, kRightCentre, CCPoint(-200, y0));
    Place(m_soundSlider, kRightCentre, CCPoint(-100, y0));
    Place(m_music, kRightCentre, CCPoint(-200, y0 - 40));
    Place(m_musicSlider, kRightCentre, CCPoint(-100, y0 - 40));
    Place(m_healthbars, kRightCentre, CCPoint(-198, y0 - 80));
    Place(m_buttonControl, kRightCentre, CCPoint(-198, y0 - 116));
    Place(m_leftHand, kRightCentre, CCPoint(-198, y0 - 152));

    // Where recording is not enabled the box is never made and m_videoShare stays null, which Show
    // and OnButton allow for.
    if (VideoRecorder::IsEnabled()) {
        m_videoShare = MakeCheckbox(kTextVideoShare, settings.GetVideoAutoShow());
        if (m_videoShare != nullptr && m_healthbars != nullptr && m_videoShare->GetLabel() != nullptr &&
            m_healthbars->GetLabel() != nullptr) {
            // Gives both captions the smaller of their two scales, so that they look alike: 0.7
            // and 0.8 both become 0.7.
            const float scale = std::min(m_videoShare->GetLabel()->getScale(), m_healthbars->GetLabel()->getScale());
            m_videoShare->GetLabel()->setScale(scale);
            m_healthbars->GetLabel()->setScale(scale);
        }
        Place(m_videoShare, kRightCentre, CCPoint(-198, y0 - 188));
    }

    m_back = BackButton::create(this, selector);
    m_tutorial = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_play_tutorial_off.png",
                                                         "Buttons/btn_play_tutorial_on.png", this, selector);
    m_about = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_about_off.png", "Buttons/btn_about_on.png", this, selector);
    if (m_back != nullptr) m_menu->addChild(m_back, 0);
    if (m_tutorial != nullptr) m_menu->addChild(m_tutorial, 0);
    if (m_about != nullptr) m_menu->addChild(m_about, 1);
    // The buttons along the foot are placed from the screen's corners and so do not move with the
    // panel's height.
    Place(m_reset, kBottomLeft, CCPoint(10, 10));
    Place(m_back, kBottomRight, CCPoint(-10, 10));
    Place(m_tutorial, kBottomRight, CCPoint(-65, 10));
    Place(m_about, kBottomRight, CCPoint(-175, 10));
    return true;
}

void OptionsMenu::Show(int sceneMode, bool reshow) {
    BaseMenuPage::Show(sceneMode, reshow);
    // The sliders are not part of m_options and need switching one by one, here and in Hide.
    if (m_musicSlider != nullptr) m_musicSlider->setEnabled(true);
    if (m_soundSlider != nullptr) m_soundSlider->setEnabled(true);
    if (m_options != nullptr) m_options->touchFlag = true;
    GameSettings& settings = GameSettings::Instance();
    // Read again from the settings, so a change made elsewhere since the page was built is shown.
    // The button-control box is set first because the left-hand box takes its enabled state from
    // it.
    if (m_buttonControl != nullptr) m_buttonControl->SetChecked(settings.GetButtonControl());
    if (m_leftHand != nullptr) {
        m_leftHand->SetChecked(settings.GetButtonControlLeftHand());
        m_leftHand->SetEnabled(m_buttonControl != nullptr && m_buttonControl->IsChecked());
    }
    if (m_videoShare != nullptr) m_videoShare->SetChecked(settings.GetVideoAutoShow());
    // A page that is merely shown again keeps its list position.
    if (!reshow && m_list != nullptr) m_list->ScrollToStart();
}

// Undoes the input part of Show, so that a hidden page's sliders and options take no touches.
void OptionsMenu::Hide() {
    BaseMenuPage::Hide();
    if (m_musicSlider != nullptr) m_musicSlider->setEnabled(false);
    if (m_soundSlider != nullptr) m_soundSlider->setEnabled(false);
    if (m_options != nullptr) m_options->touchFlag = false;
}

// Goes through the button's handler, so a back request is also ignored while a popup is busy and
// makes the same click. If the back button could not be created, the null sender makes it do
// nothing.
void OptionsMenu::OnBack() { OnButton(m_back); }

void OptionsMenu::OnButton(engine::CCObject* sender) {
    // The null test matters for the comparisons below: a null sender would equal the member of a
    // control that was never created, and its branch would then use that null pointer.
    if (PopupWindow::IsBusy() || sender == nullptr) return;
    SoundManager& sound = SoundManager::Instance();
    GameSettings& settings = GameSettings::Instance();
    if (sender == m_reset) {
        sound.PlayEffect("ui_click");
        // Only asks; nothing is reset before OnResetConfirmed gets an accept.
        Ask(kTextResetQuestion, this, &OptionsMenu::OnResetConfirmed);
    } else if (sender == m_music) {
        sound.PlayEffect("ui_click");
        // The toggle has already changed its item when it calls its target, so this is the new
        // state, with 0 for on.
        const bool on = m_music->getSelectedIndex() == 0;
        // The setting records the choice and the manager applies it to the music at once; the
        // sound toggle does the same pair of steps.
        settings.SetMusicEnabled(on);
        MusicManager::Instance().SetEnabled(on);
    } else if (sender == m_sound) {
        // Comes before the switch below, so the click that turns the sound off is requested while
        // sound is still on.
        sound.PlayEffect("ui_click");
        const bool on = m_sound->getSelectedIndex() == 0;
        settings.SetSoundEnabled(on);
        sound.SetEnabled(on);
    } else if (sender == m_musicSlider) {
        MusicManager::Instance().SetVolume(m_musicSlider->GetValue());
    } else if (sender == m_soundSlider) {
        sound.SetVolume(m_soundSlider->GetValue());
        sound.PlayEffect("ui_click");  // each change clicks at the new volume
    } else if (sender == m_back) {
        sound.PlayEffect("ui_click");
        CallBackHandler();
    } else if (sender == m_tutorial) {
        sound.PlayEffect("ui_click");
        Ask(kTextTutorialQuestion, this, &OptionsMenu::OnTutorialConfirmed);
    } else if (sender == m_healthbars) {
        settings.SetHealthbars(m_healthbars->IsChecked());
    } else if (sender == m_buttonControl) {
        settings.SetButtonControl(m_buttonControl->IsChecked());
        // Only whether the left-hand box can be used changes here; its tick and its setting are
        // kept for when button control is turned on again.
        if (m_leftHand != nullptr) m_leftHand->SetEnabled(m_buttonControl->IsChecked());
    } else if (sender == m_leftHand) {
        settings.SetButtonControlLeftHand(m_leftHand->IsChecked());
    } else if (sender == m_videoShare) {
        settings.SetVideoAutoShow(m_videoShare->IsChecked());
    } else if (sender == m_about) {
        sound.PlayEffect("ui_click");
        if (MenuPageHost::showPage) MenuPageHost::showPage(kPageAbout);
    }
}

void OptionsMenu::OnResetConfirmed(PopupResult* result) {
    // A missing result or any answer other than accept leaves everything as it was.
    if (result == nullptr || result->value != MessageBox::kResultAccept) return;
    CharacterData::Instance().Reset();
    GameAchievements::Instance().ResetAll();
    // Runs last, once the character data is back to its defaults, so the preview's outfit is reset
    // after the data and not before it.
    if (MenuPageHost::resetHeroOutfit) MenuPageHost::resetHeroOutfit();
}

void OptionsMenu::OnTutorialConfirmed(PopupResult* result) {
    if (result == nullptr || result->value != MessageBox::kResultAccept) return;
    // The two flag bits 32 and 128 go out as one number, 160. Without an installed hook the
    // accepted question has no effect.
    if (MenuPageHost::startSurvival) MenuPageHost::startSurvival(kTutorialFlags);
}

}  // namespace game
