#pragma once
// One category tab of the shop page (outfits, upgrades): a toggle button at the bottom of the
// screen which, while selected, shows the category's title, a frame, a column of sub-category
// toggles and, for the current sub-category, a scrolling list of rows. During the shop tutorial
// it demonstrates itself by stepping through its sub-categories.
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Foundation/ShopTypes.h"

namespace game {

class FenwaxMenu;
class FrameSprite;
class SaleBadge;
class ScrollingList;

// One sub-category of a tab: its toggle, its title and its list of rows.
struct ShopSubcategoryTab {
    ShopSubcategoryTab(EShopSubcategory subcategory, ScrollingList* list, engine::CCLabelBMFont* title,
                       engine::CCMenuItemToggle* toggle);

    EShopSubcategory subcategory;
    ScrollingList* list;             // a child of the tab
    engine::CCLabelBMFont* title;    // a child of the tab
    engine::CCMenuItemToggle* toggle;  // in the sub-category menu
    SaleBadge* saleBadge = nullptr;  // on the toggle
};

class ShopCategory : public engine::CCMenuItemToggle {
public:
    struct SubcategoryEntry {
        EShopSubcategory subcategory;
        std::string imageBase;  // "_off.png" / "_on.png" appended
    };
    // Seconds between two steps of the tutorial's demonstration.
    static constexpr float kDemoStepSeconds = 1.5f;

    static ShopCategory* create(EShopCategory category, const std::string& imageBase,
                                const std::vector<SubcategoryEntry>& subcategories);
    ~ShopCategory() override;
    bool init(EShopCategory category, const std::string& imageBase, const std::vector<SubcategoryEntry>& subcategories);

    void Select(bool immediate);
    void Deselect(bool immediate);
    // Null: none. The current one again does nothing.
    void SelectSubcategory(ShopSubcategoryTab* tab);
    void SetSubcategoryVisible(EShopSubcategory subcategory, bool visible, bool reselect);
    void SetTouchEnabled(bool enabled);
    void SetTutorialDemo(bool on);
    // The rows (of the current sub-category, or of all when none is current) and the sale badges.
    void Refresh();
    void ActivateRows();
    void DeactivateRows();
    void UpdateRowVisibility(ScrollingList* list);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    EShopCategory GetCategory() const { return m_category; }
    engine::CCLabelBMFont* GetTitleLabel() const { return m_titleLabel; }
    FrameSprite* GetFrame() const { return m_frame; }
    // The world x of the left edge of the selected tab's panel (its sub-category column): what
    // stands at the screen's left keeps left of it.
    float GetPanelLeft() const { return m_panelLeft; }
    const std::vector<std::unique_ptr<ShopSubcategoryTab>>& GetTabs() const { return m_tabs; }
    ShopSubcategoryTab* GetCurrentTab() const { return m_currentTab; }
    // The tab of that sub-category, or null.
    ShopSubcategoryTab* FindTab(EShopSubcategory subcategory) const;
    FenwaxMenu* GetSubcategoryMenu() const { return m_subcategoryMenu; }
    SaleBadge* GetSaleBadge() const { return m_saleBadge; }
    bool IsDemonstrating() const { return m_demo; }

private:
    void OnSubcategoryToggle(engine::CCObject* sender);
    void FinishDeselect();
    ShopSubcategoryTab* FirstVisibleTab() const;
    static void OnListScrolled(void* target, void* sender, void* args);

    EShopCategory m_category = ShopCategoryInventory;
    engine::CCLabelBMFont* m_titleLabel = nullptr;
    FrameSprite* m_frame = nullptr;
    float m_panelLeft = 0.f;
    std::vector<std::unique_ptr<ShopSubcategoryTab>> m_tabs;
    ShopSubcategoryTab* m_currentTab = nullptr;
    FenwaxMenu* m_subcategoryMenu = nullptr;
    bool m_demo = false;
    float m_demoTimer = 0.f;
    SaleBadge* m_saleBadge = nullptr;
};

}  // namespace game
