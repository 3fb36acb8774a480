// The shop scene's menu pages (options, about, character with the statistics, achievements and
// leaderboards), each hosted by a running scene on the null renderer with the generated pack's
// sheets and fonts, over the progress services of a fresh data folder; and the survival quest list of
// the end-of-run menu on the same stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/NullRenderer.h"
#include "Engine/engine.h"
#include "Game/Assets/LabelSprite.h"
#include "Game/Menus/AboutMenu.h"
#include "Game/Menus/AchievementsMenu.h"
#include "Game/Menus/CharacterMenu.h"
#include "Game/Menus/MenuPageHost.h"
#include "Game/Menus/OptionsMenu.h"
#include "Game/Menus/QuestList.h"
#include "Game/Menus/StatsContent.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/Checkbox.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/ScrollingList.h"
#include "Game/UI/Slider.h"
#include "Game/Progress/FakeRunContext.h"
#include "Game/Progress/ProgressEnv.h"
#include "Support/FakePlatformService.h"
#include "Support/MenuScreenTest.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

class HostScene : public BasicScene {
public:
    static HostScene* create() {
        auto* scene = new HostScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void OnPopupShown(PopupWindow*) override {
        if (page != nullptr) page->Hide();
    }
    void OnPopupClosed(int) override {
        if (page != nullptr) page->Show(1, true);
    }
    BaseMenuPage* page = nullptr;
};

// Answers a score request at once with the rows it holds.
class FakeLeaderboards : public ILeaderboards {
public:
    void SubmitScore(const std::string&, int, bool) override {}
    void LoadScores(ScoresCallback result, ScoresErrorCallback) override {
        ++requests;
        result(scores);
    }
    void ShowLeaderboards() override { ++shown; }
    std::vector<Score> scores;
    int requests = 0, shown = 0;
};

class MenuPagesTest : public testsupport::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        m_device.Activate();
        GameSettings::Instance().Load();
        StartProgressServices();
        m_scene = HostScene::create();
        engine::CCDirector::sharedDirector()->runWithScene(m_scene);
        Step();
    }
    void TearDown() override {
        GameServices::Set(nullptr, nullptr);
        MenuPageHost::showPage = nullptr;
        MenuPageHost::startSurvival = nullptr;
        MenuPageHost::resetHeroOutfit = nullptr;
        MenuScreenTest::TearDown();
        DestroyProgressServices();
    }
    template <class Page>
    Page* Host(Page* page) {
        EXPECT_NE(page, nullptr);
        m_scene->addChild(page, 10);
        m_scene->page = page;
        page->Show(1, false);
        return page;
    }
    // Presses the button of the open message box (accept or reject) and lets it close.
    void Answer(bool accept) {
        Step(30);
        auto* box = dynamic_cast<MessageBox*>(m_scene->GetCurrentPopup());
        ASSERT_NE(box, nullptr);
        if (accept)
            box->OnAccept(nullptr);
        else
            box->OnReject(nullptr);
        Step(30);
    }

    progresstest::Device m_device;
    testsupport::ScopedPlatformService m_platform;
    progresstest::FakeRunContext m_run;
    HostScene* m_scene = nullptr;
};

std::string ValueOf(engine::CCNode* row) {
    auto* label = dynamic_cast<LabelSprite*>(row);
    return label != nullptr ? label->GetText() : "(not a value row)";
}

TEST_F(MenuPagesTest, StatisticsShowANewProfileAndFollowItAfterARun) {
    CharacterMenu* page = Host(CharacterMenu::create());
    ScrollingList* list = page->GetList();
    StatsContent* stats = page->GetStats();
    ASSERT_NE(stats, nullptr);
    // The spacer and 35 rows: 7 profile lines with the bar, 8 statistics, 13 kinds, 4 bosses, 3 titles.
    EXPECT_EQ(list->GetItems().size(), 36u);
    const std::vector<engine::CCNode*>& rows = stats->GetRows();
    ASSERT_EQ(rows.size(), 35u);
    EXPECT_EQ(ValueOf(rows[0]), "1");  // level
    EXPECT_EQ(ValueOf(rows[1]), "0");  // experience
    EXPECT_EQ(ValueOf(rows[3]), "500");  // the next level's experience
    EXPECT_EQ(ValueOf(rows[8]), "0 m");  // best distance
    EXPECT_EQ(ValueOf(rows[9]), "0 m");  // total distance
    for (int i = 17; i < 30; ++i) EXPECT_EQ(ValueOf(rows[i]), "0") << "kills row " << i;
    for (int i = 31; i < 35; ++i) EXPECT_EQ(ValueOf(rows[i]), "0") << "boss row " << i;
    // Only the value rows sit scaled in their holders.
    EXPECT_FLOAT_EQ(rows[0]->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(rows[7]->getScale(), 1.0f);  // a section title

    // A run with a troll and a troll chieftain killed: the troll's row shows both after a Show.
    RunStatistics& run = RunStatistics::Instance();
    run.Reset(false);
    run.SetDistance(12345.f);
    run.OnEnemyKilled(EnemyTroll, 1, false);
    run.OnEnemyKilled(EnemyTroll, 1, true);
    CharacterData::Instance().ApplyRunResult();
    EXPECT_EQ(ValueOf(rows[17 + EnemyTroll]), "0") << "not read before the page shows again";
    page->Show(1, false);
    EXPECT_EQ(ValueOf(rows[17 + EnemyTroll]), "2");
    EXPECT_NE(ValueOf(rows[8]), "0 m");
    EXPECT_EQ(ValueOf(rows[8]).substr(ValueOf(rows[8]).size() - 2), " m");
}

TEST_F(MenuPagesTest, OptionsWriteTheSettingsAtOnceAndKeepWhatTheResetLeaves) {
    OptionsMenu* page = Host(OptionsMenu::create());
    // A first start: both on, full volume, nothing checked, the left hand greyed out.
    EXPECT_EQ(page->GetSoundToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(page->GetMusicToggle()->getSelectedIndex(), 0u);
    EXPECT_FLOAT_EQ(page->GetSoundSlider()->GetValue(), 1.0f);
    EXPECT_FALSE(page->GetHealthbars()->IsChecked());
    EXPECT_FALSE(page->GetButtonControl()->IsChecked());
    EXPECT_FALSE(page->GetLeftHand()->isEnabled());
    EXPECT_EQ(page->GetVideoShare(), nullptr) << "no video recording on the desktop";

    page->GetHealthbars()->activate();
    page->GetButtonControl()->activate();
    EXPECT_TRUE(page->GetLeftHand()->isEnabled());
    page->GetLeftHand()->activate();
    page->GetMusicToggle()->activate();
    page->GetMusicSlider()->SetThumbPosition(-1000);  // the left end
    // The settings file holds them: a settings store read from it again sees them.
    GameSettings fresh;
    fresh.Load();
    EXPECT_TRUE(fresh.GetHealthbars());
    EXPECT_TRUE(fresh.GetButtonControl());
    EXPECT_TRUE(fresh.GetButtonControlLeftHand());
    EXPECT_FALSE(fresh.GetMusicEnabled());
    EXPECT_FLOAT_EQ(fresh.GetMusicVolume(), 0.f);

    // Button control off greys the left hand out and keeps its value; the setting changed
    // elsewhere shows on the next Show.
    page->GetButtonControl()->activate();
    EXPECT_FALSE(page->GetLeftHand()->isEnabled());
    EXPECT_TRUE(GameSettings::Instance().GetButtonControlLeftHand());
    GameSettings::Instance().SetButtonControl(true);
    page->Show(1, true);
    EXPECT_TRUE(page->GetButtonControl()->IsChecked());
    EXPECT_TRUE(page->GetLeftHand()->isEnabled());

    // The reset, rejected then accepted: the profile goes, the crystals stay.
    Inventory::Instance().Add(ProductCrystals, 1234);
    RunStatistics::Instance().Reset(false);
    RunStatistics::Instance().OnEnemyKilled(EnemyOrc, 1, false);
    CharacterData::Instance().ApplyRunResult();
    const int crystals = Inventory::Instance().GetCount(ProductCrystals);
    ASSERT_GT(CharacterData::Instance().GetEnemyKills(EnemyOrc), 0);
    int outfitResets = 0;
    MenuPageHost::resetHeroOutfit = [&] { ++outfitResets; };
    page->OnButton(page->GetResetButton());
    Answer(false);
    EXPECT_GT(CharacterData::Instance().GetEnemyKills(EnemyOrc), 0);
    page->OnButton(page->GetResetButton());
    Answer(true);
    EXPECT_EQ(CharacterData::Instance().GetEnemyKills(EnemyOrc), 0);
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals);
    EXPECT_EQ(outfitResets, 1);

    // The tutorial question: "yes" starts the tutorial that returns to the menu.
    std::vector<int32_t> starts;
    MenuPageHost::startSurvival = [&](int32_t flags) { starts.push_back(flags); };
    page->OnButton(page->GetTutorialButton());
    Answer(true);
    EXPECT_EQ(starts, std::vector<int32_t>{32 | 128});

    // The back key is the back button: the page's back handler, with the page as sender.
    int backs = 0;
    page->SetBackHandler({&backs, [](void* target, void*, void*) { ++*static_cast<int*>(target); }});
    page->OnBack();
    EXPECT_EQ(backs, 1);
    // While a popup animates nothing answers.
    PopupWindow::SetBusy(true);
    page->OnBack();
    page->GetHealthbars()->activate();
    PopupWindow::SetBusy(false);
    EXPECT_EQ(backs, 1);
}

TEST_F(MenuPagesTest, AboutOpensTheAddressesAndGoesBackToTheOptions) {
    AboutMenu* page = Host(AboutMenu::create());
    std::vector<int> pages;
    MenuPageHost::showPage = [&](int id) { pages.push_back(id); };
    page->OnButton(page->GetFacebookButton());
    page->OnButton(page->GetTwitterButton());
    page->OnButton(page->GetPrivacyItem());
    EXPECT_EQ(m_platform->openedUrls, (std::vector<std::string>{AboutMenu::kFacebookPageUrl, AboutMenu::kTwitterPageUrl,
                                                                 AboutMenu::kPrivacyPolicyUrl}));
    EXPECT_EQ(std::string(page->GetVersionLabel()->getString()), m_platform->version);
    page->OnBack();
    EXPECT_EQ(pages, std::vector<int>{1}) << "the back key shows the options page";
}

// A stored progress far beyond its threshold (another device's document may hold any number) is a
// completed row, not a percentage that wraps below zero.
TEST_F(MenuPagesTest, AnAchievementFarBeyondItsThresholdIsShownComplete) {
    GameAchievements& all = GameAchievements::Instance();
    const AchievementDesc* first = all.GetSortedList().front();
    all.SetProgress(first->id, 1e12f);
    AchievementsMenu* page = Host(AchievementsMenu::create());
    AchievementsMenu::ReportingCategory* tab = page->GetCategory(AchievementsMenu::kTabAchievements);
    ASSERT_NE(tab, nullptr);
    bool seen = false;
    for (const ScrollingList::Item& item : tab->list->GetItems()) {
        if (item.value != static_cast<int>(first->id)) continue;
        seen = true;
        EXPECT_TRUE(item.node->getChildByTag(AchievementsMenu::kTagComplete)->isVisible());
    }
    EXPECT_TRUE(seen);
}

TEST_F(MenuPagesTest, AchievementsShowProgressAndTheLeaderboardSeparatesDistantRanks) {
    FakeLeaderboards boards;
    for (int rank : {1, 2, 57}) boards.scores.push_back(Score{"P" + std::to_string(rank), rank, 1000 - rank, rank == 57});
    GameServices::Set(nullptr, &boards);
    AchievementsMenu* page = Host(AchievementsMenu::create());
    AchievementsMenu::ReportingCategory* achievements = page->GetCategory(AchievementsMenu::kTabAchievements);
    AchievementsMenu::ReportingCategory* leaderboards = page->GetCategory(AchievementsMenu::kTabLeaderboards);
    ASSERT_NE(achievements, nullptr);
    ASSERT_NE(leaderboards, nullptr);
    const size_t count = GameAchievements::Instance().GetSortedList().size();
    ASSERT_GT(count, 0u);
    EXPECT_EQ(achievements->list->GetItems().size(), count) << "built on the first Show";
    EXPECT_FALSE(achievements->isEnabled()) << "the selected tab does nothing when pressed";
    // Nothing done yet: every row shows its gauge, none its completion mark.
    for (const ScrollingList::Item& item : achievements->list->GetItems()) {
        EXPECT_TRUE(item.node->getChildByTag(AchievementsMenu::kTagGauge)->isVisible());
        EXPECT_FALSE(item.node->getChildByTag(AchievementsMenu::kTagComplete)->isVisible());
    }
    EXPECT_EQ(boards.requests, 0);

    page->OnButton(leaderboards);
    EXPECT_EQ(page->GetCurrentCategory(), leaderboards);
    EXPECT_EQ(boards.requests, 1);
    // Ranks 1, 2, a separator, then the player's 57.
    ASSERT_EQ(leaderboards->list->GetItems().size(), 4u);
    EXPECT_FALSE(page->GetStatusLabel()->isVisible());
    page->Show(1, true);  // a popup closed over the page: asked again
    EXPECT_EQ(boards.requests, 2);
    EXPECT_EQ(leaderboards->list->GetItems().size(), 4u) << "the list starts again at each request";
    page->OnButton(page->GetGameCenterButton());
    EXPECT_EQ(boards.shown, 1);

    boards.scores.clear();
    page->OnButton(achievements);
    page->OnButton(leaderboards);
    EXPECT_TRUE(page->GetStatusLabel()->isVisible());
    EXPECT_EQ(std::string(page->GetStatusLabel()->getString()), "No scores available yet.");
    EXPECT_TRUE(leaderboards->list->GetItems().empty());
}

// The end of a run plays out every completed quest in the same frame: each reward is paid at once,
// the rows fade out from 2.0 s while nothing else answers, the replacements fade in on their lines
// from 2.5 s, and the list is finished once, 1.5 s after the completions (at once with none).
TEST_F(MenuPagesTest, QuestsCompletedInOneRunArePaidAtOnceAndReplacedOnTheirLines) {
    GameQuests& quests = GameQuests::Instance();
    quests.FillSlots(0, 0, QuestInvalid);
    ASSERT_GE(quests.GetActive().Size(), 2u);
    FenwaxMenu* buttons = FenwaxMenu::create();
    m_scene->addChild(buttons, 2);
    QuestList* list = QuestList::create(buttons);
    ASSERT_NE(list, nullptr);
    m_scene->addChild(list, 1);
    struct Seen {
        int finished = 0;
        std::vector<QuestID> replacements;
    } seen;
    list->Finished = {&seen, [](void* target, void*, void*) { ++static_cast<Seen*>(target)->finished; }};
    list->QuestCompleted = {&seen, [](void* target, void*, void* id) {
                                static_cast<Seen*>(target)->replacements.push_back(*static_cast<QuestID*>(id));
                            }};

    list->UpdateRows(true);
    list->ShowCompletedQuests(true, false);
    EXPECT_EQ(seen.finished, 1) << "nothing to complete: finished at once";
    EXPECT_FALSE(PopupWindow::IsBusy());

    // Two quests reach their targets in the run.
    quests.SetTracking(true);
    std::vector<Quest> done;
    for (const auto& [id, quest] : quests.GetActive().Entries()) {
        if (done.size() == 2) break;
        quests.Set(id, static_cast<float>(quest.threshold));
        done.push_back(quests.GetActive().Get(id, Quest()));
        ASSERT_TRUE(done.back().completed) << id;
    }
    quests.SetTracking(false);
    list->UpdateRows(true);
    for (const Quest& quest : done)
        EXPECT_TRUE(list->getChildByTag(quest.id)->getChildByTag(QuestList::kCompletedTag)->isVisible()) << quest.id;

    Inventory& inventory = Inventory::Instance();
    const int32_t before = inventory.GetCount(ProductCrystals);
    list->ShowCompletedQuests(true, false);
    EXPECT_EQ(inventory.GetCount(ProductCrystals), before + Quest::GetReward(done[0]) + Quest::GetReward(done[1]))
        << "both paid in the same frame";
    ASSERT_EQ(seen.replacements.size(), 2u);
    // Each line holds a new quest. The second replacement may draw the first quest done (only the quest
    // it replaces is barred), so the lines are checked, not the ids.
    for (const Quest& quest : done) {
        int onLine = 0;
        for (const auto& [id, active] : quests.GetActive().Entries()) {
            if (active.slot != quest.slot) continue;
            ++onLine;
            EXPECT_NE(id, quest.id) << "line " << quest.slot;
            EXPECT_FALSE(active.completed) << "line " << quest.slot;
        }
        EXPECT_EQ(onLine, 1) << "line " << quest.slot;
    }
    EXPECT_TRUE(PopupWindow::IsBusy());
    auto opacityOf = [&](QuestID id) {
        auto* row = dynamic_cast<engine::CCNodeRGBA*>(list->getChildByTag(id));
        return row != nullptr ? static_cast<int>(row->getOpacity()) : -1;
    };

    Step(80);  // 1.33 s
    EXPECT_EQ(seen.finished, 1);
    Step(20);  // 1.67 s
    EXPECT_EQ(seen.finished, 2) << "finished once, 1.5 s after the completions";
    Step(30);  // 2.17 s: the completed rows fade
    EXPECT_TRUE(PopupWindow::IsBusy()) << "nothing answers until the rows are gone";
    Step(15);  // 2.42 s
    EXPECT_FALSE(PopupWindow::IsBusy());
    for (QuestID id : seen.replacements) EXPECT_EQ(opacityOf(id), 0) << id;
    Step(35);  // 3.0 s
    for (QuestID id : seen.replacements) EXPECT_EQ(opacityOf(id), 255) << id;
    EXPECT_EQ(seen.finished, 2);
    int rows = 0;
    for (const auto& [id, quest] : quests.GetActive().Entries()) rows += list->getChildByTag(id) != nullptr ? 1 : 0;
    EXPECT_EQ(rows, static_cast<int>(quests.GetActive().Size())) << "one row per active quest";
}

}  // namespace
