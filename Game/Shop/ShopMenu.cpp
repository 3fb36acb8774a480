/*
 * Builds the shop page's menus, category tabs, balance and hero figures once in init, then lets
 * Show adapt them to the mode whenever the page opens. Taps on the tabs, back and resume arrive in
 * OnButton, which either leaves through CallBackHandler or changes tab through SwitchCategory.
 * m_currentCategory is the state these paths share; it can be null, as can the optional sprites,
 * so both need a check before use. While the tutorial setting is on, a frame calls back into
 * OnTutorialStep, which drives the tabs and keeps m_menu locked until its last step.
 */
#include "Game/Shop/ShopMenu.h"

#include <algorithm>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Shop/ShopTutorialFrame.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// The bool exists only to make the registration run during static initialisation, before any scene
// asks for the page by its id.
const bool s_registered =
    ShopScene::RegisterPage(ShopScene::kPageShop, [](int levelIndex) -> BaseMenuPage* { return ShopMenu::create(levelIndex); });

const int kRightBottom = ScreenUtils::AlignRight | ScreenUtils::AlignBottom;
const int kLeftBottom = ScreenUtils::AlignLeft | ScreenUtils::AlignBottom;
// The hero's level and figures: a column in design points from the screen's left edge, under the
// hero's feet and above the category tabs.
constexpr float kInfoLeft = 10.f;
constexpr float kInfoIcon = 20.f;  // room for a line's icon
constexpr float kInfoScale = 0.9f;  // the lines 18 points apart, their icons not touching
// The tutorial frame's room, in design points: its widest, its gap to what borders it, and the
// sub-category title's top below the screen's top edge.
constexpr float kTutorialWidth = 270.f;
constexpr float kTutorialMargin = 4.f;
constexpr float kTutorialTitles = 50.f;

// The text 1/id with "{value}" replaced by the number, read when the line refreshes.
LabelSpriteDesc::TextSource ValueText(int id, int32_t (CharacterData::*value)() const) {
    // Captures the member pointer, not a number, so one source keeps giving the hero's present
    // figure on every refresh.
    return [id, value] {
        const std::string number = StringUtils::IntToStringPadded((CharacterData::Instance().*value)(), 0);
        return StringUtils::Replace(TextManager::Instance().Text(1, id), "{value}", number);
    };
}

}  // namespace

// Returns an autoreleased page, or null when init fails; the caller has to add or retain it before
// the pool drains.
ShopMenu* ShopMenu::create(int levelIndex) {
    auto* page = new ShopMenu(levelIndex);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Only the base page and the button menu are essential; a missing button, counter or tab leaves a
// null pointer or no map entry and the page still opens. The order matters: SetupCharacterInfo
// ends by refreshing the balance and all tabs, so both have to exist by then.
bool ShopMenu::init() {
    if (!BaseMenuPage::init()) return false;
    m_buttonMenu = FenwaxMenu::create();
    if (m_buttonMenu == nullptr) return false;
    addChild(m_buttonMenu, 0);

    m_backButton = BackButton::create(this, menu_selector(ShopMenu::OnButton));
    if (m_backButton != nullptr) {
        m_buttonMenu->addChild(m_backButton, 1);
        ScreenUtils::NodeSetPosOnScreen(m_backButton, kRightBottom, engine::CCPoint(-10.f, 13.f), true);
    }
    m_resumeButton = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_resume_off.png", "Buttons/btn_resume_on.png",
                                                             this, menu_selector(ShopMenu::OnButton));
    if (m_resumeButton != nullptr) {
        m_buttonMenu->addChild(m_resumeButton, 1);
        ScreenUtils::NodeSetPosOnScreen(m_resumeButton, kRightBottom, engine::CCPoint(-60.f, 13.f), true);
    }

    LabelSpriteDesc crystals;
    // The "0" is a placeholder until UpdateCrystals writes the balance, first at the end of
    // SetupCharacterInfo.
    crystals.InitIcon("ui_crystal.png", "0");
    m_crystals = LabelSprite::create(crystals);
    if (m_crystals != nullptr) {
        ScreenUtils::NodeSetPosOnScreen(m_crystals, kRightBottom, engine::CCPoint(-180.f, 35.f), true);
        addChild(m_crystals, 0);
    }

    AddCategory(ShopCategoryInventory, "Shop/shop_outfit",
                {{SubcategoryHelmets, "Shop/shop_sub_helmets"},
                 {SubcategoryArmor, "Shop/shop_sub_armors"},
                 {SubcategoryGloves, "Shop/shop_sub_gloves"},
                 {SubcategoryBoots, "Shop/shop_sub_boots"},
                 {SubcategoryWeapons, "Shop/shop_sub_weapons"}});
    AddCategory(ShopCategoryUpgrades, "Shop/shop_upgrades",
                {{SubcategoryBoosts, "Shop/shop_sub_powerups"},
                 {SubcategoryCharacter, "Shop/shop_sub_upgrades"},
                 {SubcategoryPowerups, "Shop/shop_sub_pickables"}});
    SetupCharacterInfo();

    GameSettings& settings = GameSettings::Instance();
    // Reopens the stored category; if it has no tab, the map's first entry, the lowest enum value,
    // is taken instead.
    auto stored = m_categories.find(settings.GetSelectedCategory());
    if (stored != m_categories.end()) m_currentCategory = stored->second;
    else if (!m_categories.empty()) m_currentCategory = m_categories.begin()->second;
    // Calls Select directly: m_currentCategory is already set, so SwitchCategory would see no
    // change and return without selecting anything.
    if (m_currentCategory != nullptr) m_currentCategory->Select(true);

    // With the tutorial already done no frame is made, and m_tutorial stays null for the life of
    // the page.
    if (settings.GetShopTutorial()) {
        m_tutorial = ShopTutorialFrame::create();
        if (m_tutorial != nullptr) {
            addChild(m_tutorial, 5);
            m_tutorial->SetStepCallback(this, &ShopMenu::TutorialStep);
        }
    }
    return true;
}

// The map holds plain pointers; the tabs are kept alive as children of m_menu. A category that was
// already added or cannot be created is skipped and takes up no place in the row.
void ShopMenu::AddCategory(EShopCategory category, const std::string& imageBase,
                           const std::vector<ShopCategory::SubcategoryEntry>& subcategories) {
    if (m_categories.count(category) != 0) return;
    ShopCategory* tab = ShopCategory::create(category, imageBase, subcategories);
    if (tab == nullptr) return;
    m_categories[category] = tab;
    m_menu->addChild(tab, 1);
    // Counted after the insertion, so the first tab has n = 1 and stands at x = 15, the second at
    // 95.
    const float n = static_cast<float>(m_categories.size());
    ScreenUtils::NodeSetPosOnScreen(tab, kLeftBottom, engine::CCPoint(80.f * n - 65.f, 5.f), true);
    // Tabs share one handler with back and resume; OnButton tells them apart by the sender's
    // address.
    tab->setTarget(this, menu_selector(ShopMenu::OnButton));
}

// Creates the level line and the three stat lines, then fills them through UpdateCharacterInfo, so
// the "000" is never left standing.
void ShopMenu::SetupCharacterInfo() {
    TextManager& texts = TextManager::Instance();
    m_levelLabel = engine::CCLabelBMFont::create("000", texts.GetFontFile("fonts/small"));
    if (m_levelLabel != nullptr) {
        addChild(m_levelLabel, 7);
        ScreenUtils::NodeSetPosOnScreen(m_levelLabel, kLeftBottom, engine::CCPoint(kInfoLeft, 92.f), true);
    }
    struct Line {
        LabelSprite** label;
        const char* icon;
        int text;
        int32_t (CharacterData::*value)() const;
        float y;
    };
    // Each row ties a member to its icon, text and getter; the heights step by 18 points, from 80
    // to 62 to 44, below the level line at 92.
    const Line lines[] = {
        {&m_health, "Shop/health.png", 47, &CharacterData::GetHealth, 80.f},
        {&m_damage, "Shop/damage.png", 48, &CharacterData::GetDamage, 62.f},
        {&m_agility, "Shop/agility.png", 49, &CharacterData::GetAgility, 44.f},
    };
    for (const Line& line : lines) {
        LabelSpriteDesc desc;
        desc.InitIconSource(line.icon, ValueText(line.text, line.value));
        desc.font = texts.GetFontFile("fonts/small");
        LabelSprite* label = LabelSprite::create(desc);
        *line.label = label;
        // The member has already received the null, which is what later refreshes test for.
        if (label == nullptr) continue;
        label->setScale(kInfoScale);
        addChild(label, 7);
        // The icon stands before the point, the text after it.
        ScreenUtils::NodeSetPosOnScreen(label, kLeftBottom, engine::CCPoint(kInfoLeft + kInfoIcon, line.y), true);
    }
    UpdateCharacterInfo();
}

void ShopMenu::UpdateCharacterInfo() {
    if (m_levelLabel != nullptr) {
        const std::string level = StringUtils::IntToString(CharacterData::Instance().GetLevel());
        m_levelLabel->setString(StringUtils::Replace(TextManager::Instance().Text(1, 46), "{value}", level).c_str());
    }
    for (LabelSprite* line : {m_health, m_damage, m_agility})
        if (line != nullptr) line->Refresh();
    UpdateCrystals();
    // Refreshes the unselected tabs too, so their rows are current when the player switches to
    // them.
    for (auto& [id, tab] : m_categories) tab->Refresh();
}

void ShopMenu::UpdateCrystals() {
    if (m_crystals != nullptr) m_crystals->SetText(StringUtils::IntToString(Inventory::Instance().GetCount(ProductCrystals)));
}

ShopCategory* ShopMenu::GetCategory(EShopCategory category) const {
    auto it = m_categories.find(category);
    return it != m_categories.end() ? it->second : nullptr;
}

// Handles every tap on the page. While a popup is busy the tap is dropped before the click sound
// plays.
void ShopMenu::OnButton(engine::CCObject* sender) {
    if (PopupWindow::IsBusy()) return;
    SoundManager::Instance().PlayEffect("ui_click");
    // The null test is needed because a button that could not be created is null too, and a null
    // sender would then match it and leave the page.
    if (sender != nullptr && (sender == m_backButton || sender == m_resumeButton)) {
        CallBackHandler();
        return;
    }
    for (auto& [id, tab] : m_categories) {
        if (tab != sender) continue;
        if (tab != m_currentCategory) SwitchCategory(tab, false);
        return;
    }
}

void ShopMenu::OnBack() {
    // As a tap on the back button, also in the modes that hide it.
    if (PopupWindow::IsBusy()) return;
    SoundManager::Instance().PlayEffect("ui_click");
    CallBackHandler();
}

// The one place that changes the current tab after init. The old tab is deselected before the new
// one is selected, so two panels are never both the selected one, and passing the current tab does
// nothing. Null is accepted and leaves no tab selected.
void ShopMenu::SwitchCategory(ShopCategory* category, bool immediate) {
    if (category == m_currentCategory) return;
    if (m_currentCategory != nullptr) m_currentCategory->Deselect(immediate);
    m_currentCategory = category;
    if (m_currentCategory != nullptr) m_currentCategory->Select(immediate);
}

// A category without a tab leaves the selection as it is.
void ShopMenu::SelectCategory(EShopCategory category, bool immediate) {
    if (ShopCategory* tab = GetCategory(category)) SwitchCategory(tab, immediate);
}

// Touch and button visibility are set on every call. With refresh true and a current tab, only its
// rows and the balance are then renewed and the method returns, so the selection, the boosts and
// the tutorial frame stay untouched. Otherwise it goes on to choose a tab, set the boosts'
// visibility and start the tutorial if it is due.
void ShopMenu::Show(int mode, bool refresh) {
    BaseMenuPage::Show(mode, refresh);
    if (m_currentCategory != nullptr) m_currentCategory->SetTouchEnabled(true);
    m_buttonMenu->touchFlag = true;
    if (m_tutorial != nullptr) m_tutorial->SetTouchEnabled(true);

    const bool beforeRun = mode == ShopScene::kModeBeforeSurvival || mode == ShopScene::kModeBeforeAdventure;
    if (m_resumeButton != nullptr) m_resumeButton->setVisible(beforeRun);
    if (m_backButton != nullptr) m_backButton->setVisible(mode == ShopScene::kModeMainMenu || mode == ShopScene::kModeRunStart);
    if (m_resumeButton != nullptr) {
        const bool backShown = m_backButton != nullptr && m_backButton->isVisible();
        // Set afresh on each call, which also undoes the downward shift below; without this,
        // repeated calls would start from an already lowered button.
        ScreenUtils::NodeSetPosOnScreen(m_resumeButton, kRightBottom, engine::CCPoint(backShown ? -60.f : -10.f, 13.f),
                                        true);
        // Its picture stands taller than the back button's: under the tab's frame, off its border.
        if (m_currentCategory != nullptr && m_currentCategory->GetFrame() != nullptr) {
            // How far the button's top reaches above the frame's bottom edge: a top at 60 and a
            // frame starting at 55 give 5, and the button moves down by 5. Zero or less means
            // there is no overlap.
            const float over = ScreenUtils::NodeWorldBox(m_resumeButton).getMaxY() -
                               ScreenUtils::NodeWorldBox(m_currentCategory->GetFrame()).getMinY();
            if (over > 0.f) ScreenUtils::NodeMoveInWorld(m_resumeButton, engine::CCPoint(0.f, -over));
        }
    }
    for (auto& [id, tab] : m_categories) tab->setVisible(true);

    // Before an adventure level the upgrades tab opens whatever was selected earlier, as the
    // boosts shown only in this mode are there. Other modes keep the current tab and fall back to
    // the inventory only when there is none.
    if (mode == ShopScene::kModeBeforeAdventure && !refresh) {
        SelectCategory(ShopCategoryUpgrades, true);
    } else if (m_currentCategory != nullptr && refresh) {
        m_currentCategory->Refresh();
        UpdateCrystals();
        return;
    } else if (m_currentCategory == nullptr) {
        SelectCategory(ShopCategoryInventory, true);
    }

    // The boosts are offered only before an adventure level.
    if (ShopCategory* upgrades = GetCategory(ShopCategoryUpgrades))
        upgrades->SetSubcategoryVisible(SubcategoryBoosts, mode == ShopScene::kModeBeforeAdventure,
                                        m_currentCategory == upgrades);
    // Comes after the boosts were shown or hidden, so the refresh sees the final set of
    // sub-categories.
    if (m_currentCategory != nullptr) m_currentCategory->Refresh();

    if (m_tutorial != nullptr && !GameSettings::Instance().GetShopTutorial()) {
        // Gone through once: whatever became of its slide out (a page taken off the scene stops
        // its actions), the frame does not stand over the hero again.
        m_tutorial->stopAllActions();
        m_tutorial->setVisible(false);
    }
    if (GameSettings::Instance().GetShopTutorial() && m_tutorial != nullptr) {
        // The tab has to be settled by now, because the room is measured from its panel and title.
        // The position set here is where the slide ends.
        PlaceTutorial();
        const engine::CCPoint place = m_tutorial->getPosition();
        // Ends a slide still running from an earlier opening, which would otherwise move the frame
        // at the same time as the new one.
        m_tutorial->stopAllActions();
        const float slide = kTutorialSlide * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
        m_tutorial->setPosition(place + engine::CCPoint(-slide, 0.f));
        m_tutorial->runAction(engine::CCEaseSineOut::create(engine::CCMoveTo::create(kTutorialSlideSeconds, place)));
        m_tutorial->Start();
    }
    UpdateCrystals();
}

// Needs a non-null m_tutorial, which Show checks. All edges are worked out in world coordinates,
// so design-point constants are multiplied by the screen scale first.
void ShopMenu::PlaceTutorial() {
    // Between the tab's titles and the level line, left of the tab's panel: the frame grows
    // upwards with its text as far as that room goes.
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    const engine::CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
    const engine::CCSize visible = engine::CCDirector::sharedDirector()->getVisibleSize();
    const float left = origin.x + kTutorialMargin * sx;
    float right = origin.x + visible.width - kTutorialMargin * sx;
    float top = origin.y + visible.height - kTutorialTitles * sy;
    if (m_currentCategory != nullptr) {
        right = std::min(right, m_currentCategory->GetPanelLeft() - kTutorialMargin * sx);
        if (ShopSubcategoryTab* tab = m_currentCategory->GetCurrentTab())
            top -= ScreenUtils::NodeWorldBox(tab->title).size.height;
    }
    top -= kTutorialMargin * sy;
    // Without a level label the bottom falls back to a fixed 119 design points above the screen's
    // lower edge.
    const float bottom = m_levelLabel != nullptr ? ScreenUtils::NodeWorldBox(m_levelLabel).getMaxY() + kTutorialMargin * sy
                                                 : origin.y + 119.f * sy;
    // SetRoom gets design points, hence the divisions. At scale 1 with left = 4 and right = 196
    // the width is 192; with right = 300 it is capped at 270.
    m_tutorial->SetRoom(engine::CCSize(std::min(kTutorialWidth, (right - left) / sx), (top - bottom) / sy));
    // The point is the middle of the room's lower edge: left = 4 and right = 196 give x = 100,
    // while a capped width gives (4 + 274) / 2 = 139. It is converted because the frame is a child
    // of the page, not of the screen.
    m_tutorial->setPosition(convertToNodeSpace(engine::CCPoint((left + std::min(right, left + kTutorialWidth * sx)) / 2.f, bottom)));
}

// Turns off exactly the touch switches that Show turns on, so a hidden page takes no taps through
// them.
void ShopMenu::Hide() {
    BaseMenuPage::Hide();
    if (m_currentCategory != nullptr) m_currentCategory->SetTouchEnabled(false);
    m_buttonMenu->touchFlag = false;
    if (m_tutorial != nullptr) m_tutorial->SetTouchEnabled(false);
}

// Plain callback for the frame: target is the page handed to SetStepCallback in init, and a null
// step counts as step 0.
void ShopMenu::TutorialStep(void* target, ShopTutorialFrame*, int* step) {
    static_cast<ShopMenu*>(target)->OnTutorialStep(step != nullptr ? *step : 0);
}

// Step 0 demonstrates the inventory tab and step 1 the upgrades tab; any other value ends the
// tutorial. During the demonstration m_menu is locked so that no tap changes the tab, while back
// and resume sit in m_buttonMenu and are not locked here.
void ShopMenu::OnTutorialStep(int step) {
    if (step == 0) {
        SelectCategory(ShopCategoryInventory, true);
        if (m_currentCategory != nullptr) m_currentCategory->SetTutorialDemo(true);
        m_menu->touchFlag = false;
        return;
    }
    if (step == 1) {
        // Has to precede the switch: afterwards m_currentCategory is the new tab and the old one
        // would go on demonstrating itself.
        if (m_currentCategory != nullptr) m_currentCategory->SetTutorialDemo(false);
        SelectCategory(ShopCategoryUpgrades, false);
        if (m_currentCategory != nullptr) m_currentCategory->SetTutorialDemo(true);
        m_menu->touchFlag = false;
        return;
    }
    // Cleared before the slide out, so even if that is cut short the next full Show finds the
    // setting off and hides the frame.
    GameSettings::Instance().SetShopTutorial(false);
    if (m_currentCategory != nullptr) m_currentCategory->SetTutorialDemo(false);
    if (m_tutorial != nullptr) {
        // The callback runs after the 0.8 second slide and needs only the frame, so it captures
        // that pointer and not the page.
        ShopTutorialFrame* frame = m_tutorial;
        m_tutorial->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCEaseSineOut::create(engine::CCMoveBy::create(
                kTutorialSlideSeconds,
                engine::CCPoint(-kTutorialSlide * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode), 0.f))),
            engine::CCCallFunc::create([frame] { frame->setVisible(false); })));
    }
    // Gives back the taps that the earlier steps blocked.
    if (m_currentCategory != nullptr) m_currentCategory->SetTouchEnabled(true);
    m_menu->touchFlag = true;
}

}  // namespace game
