#pragma once
// The achievements and leaderboards page of the shop scene's page set. Two tabs, each a toggle with
// its own title, frame and scrolling list: the achievements (name, description, a progress gauge
// or a completion mark, a percentage for the lasting ones) and the leaderboard (a status line and
// rank, name and score rows, fetched anew every time the tab is chosen). The game-centre button
// opens the platform's own view for the current tab; the back button leaves the page.
// A tab is built the first time it is chosen and refreshed every time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Services/GameServices.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/UI/EventHandler.h"

namespace game {

class BackButton;
class CCMenuItemSpriteSheet;
class FrameSprite;
class ScrollingList;

class AchievementsMenu : public BaseMenuPage {
public:
    static constexpr int kTabAchievements = 0;
    static constexpr int kTabLeaderboards = 1;
    // The children of an achievement row, by tag.
    static constexpr int kTagComplete = 1;
    static constexpr int kTagGauge = 2;
    static constexpr int kTagPercent = 3;

    class ReportingCategory : public engine::CCMenuItemToggle {
    public:
        static ReportingCategory* create(int index, const std::string& imageBase, int spacing);
        // Builds on the first call; slides in unless `immediate`; refreshes.
        void Select(bool immediate);
        void Deselect();
        void OnDeselected();

        bool shownOnce = false;
        int index = 0;
        engine::CCLabelBMFont* title = nullptr;  // children
        FrameSprite* frame = nullptr;
        ScrollingList* list = nullptr;
        EventHandler onFirstSelect;
        EventHandler onSelect;

    private:
        bool Init(int tabIndex, const std::string& imageBase, int spacing);
    };

    static AchievementsMenu* create();
    ~AchievementsMenu() override;
    bool init() override;
    void Show(int sceneMode, bool reshow) override;
    // As the back button.
    void OnBack() override;
    void OnButton(engine::CCObject* sender);
    ReportingCategory* AddCategory(int index, const std::string& imageBase, int spacing);

    void Achievements_OnInit();
    void Achievements_OnUpdate();
    void Leaderboards_OnInit();
    void Leaderboards_OnUpdate();
    // The leaderboard's answers.
    void OnScores(const std::vector<Score>& scores);
    void OnScoresError(const std::string& text);

    BackButton* GetBackButton() const { return m_back; }
    CCMenuItemSpriteSheet* GetGameCenterButton() const { return m_gameCenter; }
    ReportingCategory* GetCategory(int index) const;
    ReportingCategory* GetCurrentCategory() const { return m_current; }
    engine::CCLabelBMFont* GetStatusLabel() const { return m_status; }

private:
    BackButton* m_back = nullptr;
    engine::CCLabelBMFont* m_status = nullptr;  // on the leaderboards tab's frame
    CCMenuItemSpriteSheet* m_gameCenter = nullptr;
    std::map<int, ReportingCategory*> m_categories;  // items of the page's menu
    ReportingCategory* m_current = nullptr;
    // Leaderboard answers that come after the page went are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
