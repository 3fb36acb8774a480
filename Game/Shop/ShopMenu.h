#pragma once
// The shop page, shown over the shop scene's hero preview: the category tabs with their lists of
// rows, the crystal balance, the hero's level and stats, a back and a resume button and, on the
// first visit, the shop tutorial. The scene shows it in the mode it was opened in: 1 from the main
// menu, 2 before a survival run, 3 before an adventure level, 4 during a level.
#include <map>
#include <string>
#include <vector>

#include "Game/Foundation/ShopTypes.h"
#include "Game/Shop/ShopCategory.h"
#include "Game/UI/BaseMenuPage.h"

namespace game {

class FenwaxMenu;
class LabelSprite;
class ShopTutorialFrame;

class ShopMenu : public BaseMenuPage {
public:
    static constexpr float kTutorialSlide = 500.f;  // design points
    static constexpr float kTutorialSlideSeconds = 0.8f;

    static ShopMenu* create(int levelIndex);
    bool init() override;
    // Keeps its actions and schedules when the scene takes the page off stage.
    void cleanup() override {}

    void Show(int mode, bool refresh) override;
    void Hide() override;
    void OnBack() override;

    void UpdateCrystals();
    // The level and stat lines, the balance and every tab's rows.
    void UpdateCharacterInfo();
    void SelectCategory(EShopCategory category, bool immediate);
    void SwitchCategory(ShopCategory* category, bool immediate);
    void OnButton(engine::CCObject* sender);

    ShopCategory* GetCategory(EShopCategory category) const;
    ShopCategory* GetCurrentCategory() const { return m_currentCategory; }
    const std::map<EShopCategory, ShopCategory*>& GetCategories() const { return m_categories; }
    LabelSprite* GetCrystalCounter() const { return m_crystals; }
    engine::CCMenuItem* GetBackButton() const { return m_backButton; }
    engine::CCMenuItem* GetResumeButton() const { return m_resumeButton; }
    engine::CCLabelBMFont* GetLevelLabel() const { return m_levelLabel; }
    LabelSprite* GetHealthLine() const { return m_health; }
    LabelSprite* GetDamageLine() const { return m_damage; }
    LabelSprite* GetAgilityLine() const { return m_agility; }
    ShopTutorialFrame* GetTutorialFrame() const { return m_tutorial; }
    FenwaxMenu* GetButtonMenu() const { return m_buttonMenu; }
    int GetLevelIndex() const { return m_levelIndex; }

private:
    explicit ShopMenu(int levelIndex) : m_levelIndex(levelIndex) {}
    void AddCategory(EShopCategory category, const std::string& imageBase,
                     const std::vector<ShopCategory::SubcategoryEntry>& subcategories);
    void SetupCharacterInfo();
    void OnTutorialStep(int step);
    // Sizes and places the tutorial frame in the room the page's other pieces leave it.
    void PlaceTutorial();
    static void TutorialStep(void* target, ShopTutorialFrame* frame, int* step);

    LabelSprite* m_crystals = nullptr;
    engine::CCMenuItem* m_backButton = nullptr;
    engine::CCMenuItem* m_resumeButton = nullptr;
    int m_levelIndex = -1;
    std::map<EShopCategory, ShopCategory*> m_categories;
    ShopCategory* m_currentCategory = nullptr;
    engine::CCLabelBMFont* m_levelLabel = nullptr;
    LabelSprite* m_health = nullptr;
    LabelSprite* m_damage = nullptr;
    LabelSprite* m_agility = nullptr;
    ShopTutorialFrame* m_tutorial = nullptr;
    FenwaxMenu* m_buttonMenu = nullptr;
};

}  // namespace game
