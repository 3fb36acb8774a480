/*
 * Runs one category of the shop: a toggle that carries a frame, a title and a column of
 * sub-category toggles, each with its own list of rows. init builds the page hidden, Select lays
 * it out and brings it in, and Deselect moves it out and ends in FinishDeselect, which hides it.
 * The methods share m_currentTab, the open sub-category, which is null while the page is closed;
 * SelectSubcategory is where it changes, and row activation, touch and refresh follow it. Rows are
 * told whether they show in the list's window after a selection, a scroll and the end of the
 * slide.
 */
#include "Game/Shop/ShopCategory.h"

#include <algorithm>

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Shop/SaleBadge.h"
#include "Game/Shop/ShopNodeConsumable.h"
#include "Game/Shop/ShopNodeOutfit.h"
#include "Game/Shop/ShopNodeUpgrade.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/ScrollingList.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr int kBadgeZ = 1000;
// Design points, scaled to the screen.
constexpr float kSlideDesign = 300.f;
constexpr float kSlideInSeconds = 0.4f;
constexpr float kSlideOutSeconds = 0.3f;
// Design points: the frame's gap to the screen's right edge, the sub-category column's to the
// frame, the titles' to the column and to the screen's left edge.
constexpr float kFrameRight = 7.f;
constexpr float kColumnGap = 1.f;
constexpr float kTitleGap = 5.f;
constexpr float kBarGap = 1.f;  // between a row's right end and the list's scroll bar
const int kTopLeft = ScreenUtils::AlignTop | ScreenUtils::AlignLeft;
const int kTopRight = ScreenUtils::AlignTop | ScreenUtils::AlignRight;

float Sx() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float Sy() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

engine::CCLabelBMFont* TitleLabel(const std::string& text) {
    // When no label can be made with the title font, an empty one stands in, as the callers use
    // the result without a null test.
    engine::CCLabelBMFont* label =
        engine::CCLabelBMFont::create(text.c_str(), TextManager::Instance().GetFontFile("fonts/title"));
    return label != nullptr ? label : engine::CCLabelBMFont::create();
}

// The move is relative: the caller first shifts the node by the opposite of `by`, so that the
// slide ends on the place the layout gave it.
engine::CCAction* SlideIn(const engine::CCPoint& by) {
    return engine::CCEaseOut::create(engine::CCMoveBy::create(kSlideInSeconds, by), 2.5f);
}

engine::CCActionInterval* SlideOut(const engine::CCPoint& by) {
    return engine::CCEaseIn::create(engine::CCMoveBy::create(kSlideOutSeconds, by), 2.0f);
}

void MoveBy(engine::CCNode* node, const engine::CCPoint& by) {
    if (node != nullptr) node->setPosition(node->getPosition() + by);
}

// The rows of a list; a copy, as a row's handler may change the list.
std::vector<ShopNode*> Rows(ScrollingList* list) {
    std::vector<ShopNode*> rows;
    if (list == nullptr) return rows;
    for (const ScrollingList::Item& item : list->GetItems())
        if (auto* row = dynamic_cast<ShopNode*>(item.node)) rows.push_back(row);
    return rows;
}

}  // namespace

// The pointers do not own their nodes: init adds the list and the title to the category and the
// toggle to its menu, and these keep them alive. The badge is a child of the toggle, so it moves
// and hides with it.
ShopSubcategoryTab::ShopSubcategoryTab(EShopSubcategory subcategory_, ScrollingList* list_,
                                       engine::CCLabelBMFont* title_, engine::CCMenuItemToggle* toggle_)
    : subcategory(subcategory_), list(list_), title(title_), toggle(toggle_) {
    saleBadge = SaleBadge::create(engine::CCPoint(11.f * Sx(), 38.f * Sy()));
    if (saleBadge != nullptr && toggle != nullptr) toggle->addChild(saleBadge, kBadgeZ);
}

ShopCategory* ShopCategory::create(EShopCategory category, const std::string& imageBase,
                                   const std::vector<SubcategoryEntry>& subcategories) {
    auto* tab = new ShopCategory();
    if (!tab->init(category, imageBase, subcategories)) {
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    return tab;
}

ShopCategory::~ShopCategory() = default;

bool ShopCategory::init(EShopCategory category, const std::string& imageBase,
                        const std::vector<SubcategoryEntry>& subcategories) {
    if (!engine::CCMenuItemToggle::initWithTarget(nullptr, nullptr, nullptr)) return false;
    m_category = category;
    TextManager& texts = TextManager::Instance();
    const std::string title = texts.Text(11, category);

    if (!imageBase.empty()) {
        const std::string off = imageBase + "_off.png";
        const std::string on = imageBase + "_on.png";
        // The order counts: index 0 is the "off" picture and index 1 the "on" picture, and Select
        // and Deselect switch by these numbers. The sub-category toggles below follow the same
        // order.
        if (engine::CCMenuItem* item = CCMenuItemSpriteSheet::createNoTarget(off.c_str(), off.c_str())) addSubItem(item);
        if (engine::CCMenuItem* item = CCMenuItemSpriteSheet::createNoTarget(on.c_str(), on.c_str())) addSubItem(item);
        setSelectedIndex(0);
        m_saleBadge = SaleBadge::create(engine::CCPoint(10.f * Sx(), 45.f * Sy()));
        if (m_saleBadge != nullptr) addChild(m_saleBadge, kBadgeZ);
    }

    FrameSpriteDesc frameDesc = MenuFrame::Standard();
    // As wide as the achievements page's frame: the rows and the scroll bar beside them fit inside its rim.
    frameDesc.innerSize = engine::CCSize(180.f, 200.f);
    m_frame = FrameSprite::create(frameDesc);
    if (m_frame != nullptr) {
        addChild(m_frame, 0);
        m_frame->setVisible(false);
    }

    m_subcategoryMenu = FenwaxMenu::create();
    if (m_subcategoryMenu == nullptr) return false;
    addChild(m_subcategoryMenu, 1);
    m_subcategoryMenu->setPosition(engine::CCPointZero);

    // The rows in display order.
    std::vector<const ShopItem*> items;
    for (const auto& [id, item] : ShopCatalogue::Instance().Items()) items.push_back(&item);
    // The sort is stable, so items of equal order keep the catalogue's sequence: A, B, C with the
    // orders 2, 1, 2 become B, A, C. The pointers refer to the catalogue's own items.
    std::stable_sort(items.begin(), items.end(), [](const ShopItem* a, const ShopItem* b) { return a->order < b->order; });

    const engine::CCSize frameSize = m_frame != nullptr ? m_frame->getContentSize() : engine::CCSize(0.f, 0.f);
    // Divides the scale out of the frame's size and takes 4 off each side length: a frame 360 wide
    // at scale 2 gives 360 / 2 - 4 = 176. Select later fits the lists into the frame again.
    const engine::CCSize listSize(frameSize.width / ScreenUtils::GetScaleX(ScreenUtils::ScaleFit) - 4.f,
                                  frameSize.height / ScreenUtils::GetScaleY(ScreenUtils::ScaleFit) - 4.f);
    for (const SubcategoryEntry& entry : subcategories) {
        const std::string off = entry.imageBase + "_off.png";
        const std::string on = entry.imageBase + "_on.png";
        engine::CCMenuItem* offItem = CCMenuItemSpriteSheet::createNoTarget(off.c_str(), off.c_str());
        engine::CCMenuItem* onItem = CCMenuItemSpriteSheet::createNoTarget(on.c_str(), on.c_str());
        engine::CCMenuItemToggle* toggle = engine::CCMenuItemToggle::create();
        // A sub-category without a toggle or a list is left out altogether, so the other methods
        // can use both pointers of a tab unchecked.
        if (toggle == nullptr) continue;
        toggle->setTarget(this, menu_selector(ShopCategory::OnSubcategoryToggle));
        if (offItem != nullptr) toggle->addSubItem(offItem);
        if (onItem != nullptr) toggle->addSubItem(onItem);
        if (offItem != nullptr) toggle->setSelectedIndex(0);

        ScrollingList* list = ScrollingList::create(true);
        if (list == nullptr) continue;
        list->SetSize(listSize);
        list->spacing = 10.f;
        list->onScroll = EventHandler{this, &ShopCategory::OnListScrolled};

        engine::CCLabelBMFont* label = TitleLabel(texts.Text(12, entry.subcategory));
        auto tab = std::make_unique<ShopSubcategoryTab>(entry.subcategory, list, label, toggle);

        for (const ShopItem* item : items) {
            if (item->category != category || item->subcategory != entry.subcategory) continue;
            ShopNode* row = nullptr;
            // The order of the tests decides: the inventory gets outfit rows whatever the
            // sub-category, boosts get consumable rows in the other categories, and what remains
            // of the upgrades gets upgrade rows. An item that matches none of them gets no row.
            if (category == ShopCategoryInventory) row = ShopNodeOutfit::create(*item, this);
            else if (entry.subcategory == SubcategoryBoosts) row = ShopNodeConsumable::create(*item, this);
            else if (category == ShopCategoryUpgrades) row = ShopNodeUpgrade::create(*item, this);
            if (row == nullptr) continue;
            list->AddItem(row, true, 0);
            // Centred in what the scroll bar at the window's right edge leaves: its buttons end
            // before the bar.
            row->setPositionX(-(list->GetTrack()->getContentSize().width * 0.5f + kBarGap * Sx()));
            row->Refresh();
        }
        // Lists start hidden and deaf to touches; SelectSubcategory turns both on for the one it
        // opens.
        list->touchEnabled = false;
        addChild(list, 0);
        list->setVisible(false);
        addChild(label, 0);
        label->setVisible(false);
        label->setScale(0.7f);
        label->setAnchorPoint(engine::CCPoint(0.f, 1.f));
        m_subcategoryMenu->addChild(toggle);
        // The tabs are held by pointer, so their addresses survive the growth of the vector and
        // m_currentTab can point at one.
        m_tabs.push_back(std::move(tab));
    }

    m_titleLabel = TitleLabel(title);
    m_titleLabel->setVisible(false);
    m_titleLabel->setAnchorPoint(engine::CCPoint(0.f, 1.f));
    const float width = m_titleLabel->getContentSize().width;
    // Shrinks a long title to 200 design points but never enlarges a short one: at scale 1 a width
    // of 250 gives 0.8 and a width of 150 gives 1. An empty title would divide by zero, hence the
    // test.
    m_titleLabel->setScale(width > 0.f ? std::min(200.f * Sx() / width, 1.f) : 1.f);
    addChild(m_titleLabel, 6);
    m_subcategoryMenu->setVisible(false);
    return true;
}

ShopSubcategoryTab* ShopCategory::FindTab(EShopSubcategory subcategory) const {
    for (const auto& tab : m_tabs)
        if (tab->subcategory == subcategory) return tab.get();
    return nullptr;
}

// isVisible reads the toggle's own flag, not its parents', so this finds a tab even while the
// whole column is still hidden, as it is when Select first asks.
ShopSubcategoryTab* ShopCategory::FirstVisibleTab() const {
    for (const auto& tab : m_tabs)
        if (tab->toggle->isVisible()) return tab.get();
    return nullptr;
}

// Puts every node at its final place first; an animated opening then shifts the nodes off and
// slides them back by the same distance, so both ways end in the same layout.
void ShopCategory::Select(bool immediate) {
    // The shop opens on the category it saved: selecting that one again saves nothing.
    GameSettings& settings = GameSettings::Instance();
    if (m_category != ShopCategoryNone && settings.GetSelectedCategory() != m_category)
        settings.SetSelectedCategory(m_category);
    // Goes back to the first visible tab even when another one was open. The result is null when
    // every toggle is hidden, which is why m_currentTab is tested below.
    SelectSubcategory(FirstVisibleTab());

    if (m_frame != nullptr) ScreenUtils::NodeSetPosOnScreen(m_frame, kTopRight, engine::CCPoint(-kFrameRight, -20.f), true);
    // The sub-category column stands at the frame's left side, off its border; the titles keep
    // left of the column on a narrower screen.
    const float frameWidth = m_frame != nullptr ? m_frame->getContentSize().width / Sx() : 0.f;
    const float columnRight = -(kFrameRight + frameWidth + kColumnGap);
    float toggleWidth = 0.f;
    for (const auto& tab : m_tabs) toggleWidth = std::max(toggleWidth, tab->toggle->getContentSize().width);
    const engine::CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
    const engine::CCSize visible = engine::CCDirector::sharedDirector()->getVisibleSize();
    // The left edge of the widest toggle, in screen units. With a visible width of 480 from 0,
    // scale 1, a frame of 180 and toggles of 40, columnRight is -(7 + 180 + 1) = -188 and the edge
    // is 480 - 188 - 40 = 252.
    m_panelLeft = origin.x + visible.width + columnRight * Sx() - toggleWidth;
    ScreenUtils::NodeSetPosOnScreen(m_titleLabel, kTopLeft, engine::CCPoint(15.f, -15.f), false);
    ScreenUtils::NodeFitLeftOf(m_titleLabel, m_panelLeft - kTitleGap * Sx(), origin.x + kTitleGap * Sx());
    if (m_currentTab != nullptr) {
        ScreenUtils::NodeSetPosOnScreen(m_currentTab->title, kTopLeft, engine::CCPoint(17.f, -50.f), false);
        ScreenUtils::NodeFitLeftOf(m_currentTab->title, m_panelLeft - kTitleGap * Sx(), origin.x + kTitleGap * Sx());
    }
    // The rows scroll inside the frame's rim, not over its wood; every list of the tab takes the
    // same window, as the next one opened takes the current one's place.
    if (m_frame != nullptr)
        for (const auto& tab : m_tabs) tab->list->FitInto(m_frame, MenuFrame::kRim);

    // Counts visible toggles only, so a hidden one leaves no gap: the offsets run -20, -70, -120.
    // Number 0 is the tab selected above, and so the one that is lit and cannot be tapped.
    int k = 0;
    for (const auto& tab : m_tabs) {
        engine::CCMenuItemToggle* toggle = tab->toggle;
        if (!toggle->isVisible()) continue;
        ScreenUtils::NodeSetPosOnScreen(toggle, kTopRight, engine::CCPoint(columnRight, -50.f * static_cast<float>(k) - 20.f),
                                        true);
        toggle->setSelectedIndex(k == 0 ? 1 : 0);
        toggle->setEnabled(k != 0);
        if (!immediate) {
            toggle->stopAllActions();
            MoveBy(toggle, engine::CCPoint(kSlideDesign * Sx(), 0.f));
            toggle->runAction(SlideIn(engine::CCPoint(-kSlideDesign * Sx(), 0.f)));
        }
        ++k;
    }

    if (immediate) {
        if (m_currentTab != nullptr) UpdateRowVisibility(m_currentTab->list);
    } else {
        engine::CCNode* list = m_currentTab != nullptr ? m_currentTab->list : nullptr;
        engine::CCNode* title = m_currentTab != nullptr ? m_currentTab->title : nullptr;
        // Slides still under way would add their remaining movement to the new ones. Stopping the
        // frame also cancels the FinishDeselect that an unfinished Deselect has waiting on it,
        // which would otherwise hide the page just opened.
        for (engine::CCNode* node : {static_cast<engine::CCNode*>(m_titleLabel), list, title,
                                     static_cast<engine::CCNode*>(m_frame)})
            if (node != nullptr) node->stopAllActions();
        for (engine::CCNode* node : {static_cast<engine::CCNode*>(m_titleLabel), title}) {
            if (node == nullptr) continue;
            MoveBy(node, engine::CCPoint(0.f, kSlideDesign * Sy()));
            node->runAction(SlideIn(engine::CCPoint(0.f, -kSlideDesign * Sy())));
        }
        if (list != nullptr) {
            MoveBy(list, engine::CCPoint(kSlideDesign * Sx(), 0.f));
            list->runAction(SlideIn(engine::CCPoint(-kSlideDesign * Sx(), 0.f)));
        }
        if (m_frame != nullptr) {
            MoveBy(m_frame, engine::CCPoint(kSlideDesign * Sx(), 0.f));
            // The frame slides exactly as long as the list, so its callback comes when the rows
            // have reached their place and their visibility can be worked out for good. It reads
            // m_currentTab at that moment, as another tab may have been opened meanwhile.
            m_frame->runAction(engine::CCSequence::create(
                engine::CCEaseOut::create(engine::CCMoveBy::create(kSlideInSeconds, engine::CCPoint(-kSlideDesign * Sx(), 0.f)), 2.5f),
                engine::CCCallFunc::create([this] {
                    if (m_currentTab != nullptr) UpdateRowVisibility(m_currentTab->list);
                }),
                nullptr));
        }
    }

    m_titleLabel->setVisible(true);
    if (m_frame != nullptr) m_frame->setVisible(true);
    m_subcategoryMenu->setVisible(true);
    setSelectedIndex(1);
    // The open category cannot be tapped again; Deselect makes it tappable.
    setEnabled(false);
}

// Undoes Select. When animated, the page stays visible and m_currentTab stays set until the
// frame's slide of 0.3 s is over; without a frame there is nothing to wait for and FinishDeselect
// runs at once.
void ShopCategory::Deselect(bool immediate) {
    setSelectedIndex(0);
    setEnabled(true);
    engine::CCNode* list = m_currentTab != nullptr ? m_currentTab->list : nullptr;
    engine::CCNode* title = m_currentTab != nullptr ? m_currentTab->title : nullptr;
    for (engine::CCNode* node :
         {static_cast<engine::CCNode*>(m_titleLabel), list, static_cast<engine::CCNode*>(m_frame), title})
        if (node != nullptr) node->stopAllActions();

    const engine::CCPoint up(0.f, kSlideDesign * Sy());
    const engine::CCPoint right(kSlideDesign * Sx(), 0.f);
    if (!immediate) {
        m_titleLabel->runAction(SlideOut(up));
        if (title != nullptr) title->runAction(SlideOut(up));
        if (list != nullptr) list->runAction(SlideOut(right));
        for (const auto& tab : m_tabs) {
            tab->toggle->setSelectedIndex(0);
            tab->toggle->runAction(SlideOut(right));
        }
        if (m_frame != nullptr)
            m_frame->runAction(engine::CCSequence::create(SlideOut(right),
                                                          engine::CCCallFunc::create([this] { FinishDeselect(); }), nullptr));
        else
            FinishDeselect();
        return;
    }
    // The same distances as the slides above, so the nodes end up in the same places either way.
    // Select sets the positions anew before it shows them.
    MoveBy(m_titleLabel, up);
    MoveBy(title, up);
    MoveBy(list, right);
    MoveBy(m_frame, right);
    for (const auto& tab : m_tabs) {
        tab->toggle->setSelectedIndex(0);
        MoveBy(tab->toggle, right);
    }
    FinishDeselect();
}

void ShopCategory::FinishDeselect() {
    m_subcategoryMenu->setVisible(false);
    m_titleLabel->setVisible(false);
    if (m_currentTab != nullptr) {
        m_currentTab->list->setVisible(false);
        m_currentTab->title->setVisible(false);
    }
    if (m_frame != nullptr) m_frame->setVisible(false);
    // Comes last, as the lines above still need the current tab. Clearing it matters for the next
    // opening: with the old tab still set, SelectSubcategory would return early and leave its list
    // hidden.
    SelectSubcategory(nullptr);
}

void ShopCategory::OnSubcategoryToggle(engine::CCObject* sender) {
    for (const auto& tab : m_tabs) {
        if (tab->toggle != sender) continue;
        SelectSubcategory(tab.get());
        return;
    }
}

// The one place that changes the open tab; null closes it. Choosing the tab already open does
// nothing at all, not even a refresh.
void ShopCategory::SelectSubcategory(ShopSubcategoryTab* tab) {
    if (tab == m_currentTab) return;
    ShopSubcategoryTab* previous = m_currentTab;
    if (previous != nullptr) {
        // Works on m_currentTab, so it has to run before the new tab is stored. For the same
        // reason ActivateRows and Refresh come after that.
        DeactivateRows();
        previous->list->setVisible(false);
        previous->title->setVisible(false);
        previous->list->touchEnabled = false;
        previous->toggle->setSelectedIndex(0);
        previous->toggle->setEnabled(true);
    }
    m_currentTab = tab;
    // Stands before the null return below, so that closing the inventory takes off a tried-on
    // piece just as changing its tab does.
    if (m_category == ShopCategoryInventory) {
        // A piece tried on in another slot comes off; the page shows the hero's values.
        CharacterData::Instance().Recalculate();
        if (ShopScene* scene = ShopScene::Current()) {
            scene->UpdateHeroOutfit();
            scene->RefreshCharacterInfo();
        }
    }
    if (tab == nullptr) return;
    tab->list->setVisible(true);
    tab->title->setVisible(true);
    tab->list->touchEnabled = true;
    tab->toggle->setSelectedIndex(1);
    tab->toggle->setEnabled(false);
    // With a tab open before, the new list and title take over its place, and the title is fitted
    // again because its length differs. With none, the page is only opening: Select does the
    // placing, and no click is heard.
    if (previous != nullptr) {
        tab->list->setPosition(previous->list->getPosition());
        tab->title->setPosition(previous->title->getPosition());
        if (m_panelLeft > 0.f)
            ScreenUtils::NodeFitLeftOf(tab->title, m_panelLeft - kTitleGap * Sx(),
                                       engine::CCDirector::sharedDirector()->getVisibleOrigin().x + kTitleGap * Sx());
        SoundManager::Instance().PlayEffect("ui_click");
    }
    ActivateRows();
    UpdateRowVisibility(tab->list);
    Refresh();
}

// With `reselect` the column closes its gaps, and a current tab that was just hidden gives way to
// the first visible one. As Select also shows the page and saves the category, ask for it only on
// the category that is open. Without it the layout stays as it is until the next Select.
void ShopCategory::SetSubcategoryVisible(EShopSubcategory subcategory, bool visible, bool reselect) {
    for (const auto& tab : m_tabs)
        if (tab->subcategory == subcategory) tab->toggle->setVisible(visible);
    if (reselect) Select(true);
}

// Switches the column and the open tab's rows together. While no tab is open only the column
// changes, and SelectSubcategory activates the rows when it opens one.
void ShopCategory::SetTouchEnabled(bool enabled) {
    m_subcategoryMenu->setEnabled(enabled);
    if (m_currentTab == nullptr) return;
    if (enabled) ActivateRows();
    else DeactivateRows();
}

void ShopCategory::ActivateRows() {
    if (m_currentTab == nullptr) return;
    m_currentTab->list->touchEnabled = true;
    for (ShopNode* row : Rows(m_currentTab->list)) row->Activate();
}

void ShopCategory::DeactivateRows() {
    if (m_currentTab == nullptr) return;
    m_currentTab->list->touchEnabled = false;
    for (ShopNode* row : Rows(m_currentTab->list)) row->Deactivate();
}

void ShopCategory::UpdateRowVisibility(ScrollingList* list) {
    for (ShopNode* row : Rows(list)) row->UpdateVisibility(list);
}

// A static function, as the handler stores a plain target. The casts are unchecked: the target has
// to be the category bound in init and the sender the list that scrolled.
void ShopCategory::OnListScrolled(void* target, void* sender, void*) {
    static_cast<ShopCategory*>(target)->UpdateRowVisibility(static_cast<ScrollingList*>(sender));
}

void ShopCategory::Refresh() {
    ShopCatalogue& catalogue = ShopCatalogue::Instance();
    for (const auto& tab : m_tabs) {
        // While a tab is open, only its rows and badge are brought up to date; the others catch up
        // when they are opened, since SelectSubcategory ends with a refresh. With none open, every
        // tab is done.
        if (m_currentTab != nullptr && tab.get() != m_currentTab) continue;
        for (ShopNode* row : Rows(tab->list)) row->Refresh();
        if (tab->saleBadge != nullptr)
            tab->saleBadge->setVisible(catalogue.HasSaleInSubcategory(m_category, tab->subcategory));
    }
    if (m_saleBadge != nullptr) m_saleBadge->setVisible(catalogue.HasSaleInCategory(m_category));
}

// Switching on only arms the timer: the column and the rows stay usable until the first step in
// update locks them. Switching off returns to the first visible tab and unlocks both.
void ShopCategory::SetTutorialDemo(bool on) {
    m_demo = on;
    m_demoTimer = 0.f;
    if (on) return;
    SelectSubcategory(FirstVisibleTab());
    m_subcategoryMenu->setEnabled(true);
    // Needed even after the selection above, which does nothing when the first tab is already the
    // open one and would leave its rows as the demo locked them.
    if (m_currentTab != nullptr) ActivateRows();
}

void ShopCategory::update(float dt) {
    if (!m_demo) return;
    if (m_demoTimer > kDemoStepSeconds) {
        // The next visible sub-category after the current one; after the last, the first.
        ShopSubcategoryTab* next = nullptr;
        // With no tab open the search may take the first visible one straight away. Otherwise it
        // waits until it has passed the current tab: for A, hidden B and C, it goes from A to C,
        // and from C it finds nothing and falls back to A.
        bool passed = m_currentTab == nullptr;
        for (const auto& tab : m_tabs) {
            if (tab.get() == m_currentTab) {
                passed = true;
                continue;
            }
            if (passed && tab->toggle->isVisible()) {
                next = tab.get();
                break;
            }
        }
        if (next == nullptr) next = FirstVisibleTab();
        SelectSubcategory(next);
        // The lock has to follow the selection, which has just activated the new tab's rows.
        m_subcategoryMenu->setEnabled(false);
        if (m_currentTab != nullptr) DeactivateRows();
        m_demoTimer = 0.f;
    }
    // Added after the test, so a step comes on the first update after the sum has gone beyond
    // kDemoStepSeconds.
    m_demoTimer += dt;
}

void ShopCategory::onEnter() {
    engine::CCMenuItemToggle::onEnter();
    // update is called only while scheduled, so the demo stands still while this node is off the
    // running scene and goes on from the same timer value when it returns.
    scheduleUpdate();
}

void ShopCategory::onExit() {
    engine::CCMenuItemToggle::onExit();
    unscheduleUpdate();
}

}  // namespace game
