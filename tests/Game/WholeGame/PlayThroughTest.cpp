// The game played through from a first launch as a new player meets it, headless through the GL
// renderer on a small window, driven by touches through the application's input: the logo and
// splash, the menu, the tutorial played by the level bot over its six lessons to the
// end-of-tutorial choice, the survival run that follows with the shop's first visit before it, a
// death, the revive offer let run out, the end-of-run menu with its quests, the menu again, and a
// second launch; and a tutorial skipped from its first lesson. Each step waits for the scene, page
// or popup it needs, taps the button it names (at the button's place on the screen) and checks
// what was reached and saved. Every step's picture is kept in the build folder (playthrough/);
// PLAY_TRACE=1 prints each tap and the frames each step took.
#include <gtest/gtest.h>

#include "Game/Hero/Character.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Settings/ServerConfiguration.h"
#include "Game/UI/Loader.h"
#include "Game/WholeGame/PlayThrough.h"

namespace {

using namespace playthrough;

// An ad provider that is always there and shows nothing: it hears every ordinary event the game
// sends the ad scheduler.
class RecordingAdProvider : public game::IAdProvider {
public:
    explicit RecordingAdProvider(std::vector<int>* events) : m_events(events) {}
    bool IsAvailable() override { return true; }
    std::string GetName() override { return "recorder"; }
    void Show(int event) override { m_events->push_back(event); }
    bool SupportsMoreGames() override { return false; }
    bool SupportsSalesAnnouncement() override { return false; }

private:
    std::vector<int>* m_events;
};

// The live segment the hero stands in, or "".
std::string HeroSegment() {
    game::Character* hero = game::GameController::Instance().GetHero();
    if (hero == nullptr) return "";
    for (game::TileMap* map : game::LevelSegmentStreamer::Instance().GetLiveSegments()) {
        const float start = map->getPositionX();
        if (hero->getPositionX() >= start && hero->getPositionX() < start + map->getContentSize().width) return map->GetName();
    }
    return "";
}

// A new player plays the tutorial: the level bot takes the hero through its six lessons, each in
// its own segment, as their hints ask, and the end-of-tutorial choice takes swipe control. The
// survival run that follows comes after the shop's first visit; the hero plays it until he falls
// (the revive offer runs out), the run's quests are on the end-of-run menu, and the menu comes
// again; the crystals won are in the balance, and a second launch from the same data folder has
// them too, with the same quests and the tutorial's settings.
TEST_F(PlayThrough, AFirstLaunchPlaysTheTutorialThenASurvivalRunAndASecondLaunchKeepsItsCrystals) {
    auto* player = new Player(m_pictures);
    bool sawLoader = false;
    // The scene being loaded is the application's loading scene until it runs.
    bool menuLoading = false, levelLoading = false, runningWhileLoading = false;
    std::vector<int> adEvents;
    // The segment the hero stood in as each lesson was passed, and where the tutorial stood last.
    std::vector<std::string> passedIn;
    std::string lesson;
    player->Watch([&] {
        if (player->Frame() == 1) {  // the launch has read the server configuration; no ad event came yet
            game::ServerConfiguration::Instance().SetValue("recorder", "1");
            game::AdScheduler::Instance().AddProvider(std::make_unique<RecordingAdProvider>(&adEvents));
        }
        engine::CCScene* loading = game::Loader::GetLoadingScene();
        menuLoading = menuLoading || dynamic_cast<game::MenuScene*>(loading) != nullptr;
        levelLoading = levelLoading || dynamic_cast<game::LevelBase*>(loading) != nullptr;
        runningWhileLoading = runningWhileLoading || (loading != nullptr && loading == Running());
        const game::TutorialDirector& tutorial = game::GameController::Instance().GetTutorial();
        if (!InLevel() || (!tutorial.IsRunning() && !tutorial.IsDone())) return;
        const int index = tutorial.GetStepIndex();
        while (static_cast<int>(passedIn.size()) < index) passedIn.push_back(HeroSegment());
        lesson = "lesson " + std::to_string(index);
        if (index < static_cast<int>(tutorial.GetSteps().size())) lesson += " (" + tutorial.GetSteps()[index].segment + ")";
    });
    AddLaunchSteps(player, &sawLoader);
    float heroAtTheEnd = 0.f;  // where the hero stood as the end-of-tutorial popup opened
    player->Add({"the tutorial's six lessons", [] { return InLevel(); }, [=] { player->Bot(); },
                 [&] {
                     if (dynamic_cast<game::EndTutorialPopup*>(Popup()) == nullptr) return false;
                     heroAtTheEnd = game::GameController::Instance().GetHero()->getPositionX();
                     return true;
                 },
                 60 * 120, false});
    int healthAtTheEnd = 0;
    bool pausedAtTheChoice = false;  // the popup holds the level still while it is open
    player->Add({"end-of-tutorial choice: swipes", [] { return dynamic_cast<game::EndTutorialPopup*>(Popup()) != nullptr; },
                 [&, player] {
                     player->StopBot();
                     healthAtTheEnd = game::RunStatistics::Instance().GetHealth();
                     pausedAtTheChoice = game::GameController::Instance().IsPaused() &&
                                         game::GameController::Instance().GetHero()->getPositionX() == heroAtTheEnd;
                     player->Tap(static_cast<game::EndTutorialPopup*>(Popup())->GetSwipesButton());
                 },
                 [] { return RunningAs<game::ShopScene>() != nullptr; }});
    // The shop's first visit teaches it: two frames, each accepted (the second on the retap).
    player->Add({"the shop's first visit: its tutorial",
                 [] { return ShopPage() != nullptr && game::GameSettings::Instance().GetShopTutorial(); },
                 [=] { player->Tap(ShopPage()->GetTutorialFrame()->GetAcceptButton()); },
                 [] { return !game::GameSettings::Instance().GetShopTutorial(); }});
    player->Add({"the pre-run shop's resume", [] { return ShopPage() != nullptr; },
                 [=] { player->Tap(ShopPage()->GetResumeButton()); }, [] { return InLevel(); }});
    int crystalsBefore = 0;
    bool cityRun = false;  // the run after the tutorial: no tutorial, a survival run in the city
    player->Add({"the survival run, until the hero falls", [] { return InLevel(); },
                 [&, player] {
                     const game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
                     cityRun = !level->IsTutorial() && game::GameController::Instance().IsSurvival() &&
                               game::LevelSession::Instance().GetCurrentLevelType() == 1;
                     crystalsBefore = game::Inventory::Instance().GetCount(game::ProductCrystals);
                     player->Bot()->SetPassiveAfter(60 * 25);
                 },
                 [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; }, 60 * 90, false});
    int runCrystals = 0;
    player->Add({"the revive offer runs out", [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; },
                 [&] { runCrystals = game::RunStatistics::Instance().GetCrystals(); },
                 [] {
                     game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
                     return level != nullptr && level->GetMenus().IsMenuShown() && level->GetMenus().IsLevelFinished();
                 },
                 60 * 10, false});
    bool questsShown = false;
    player->Add({"the end-of-run menu", [] { return true; },
                 [&, player] {
                     auto* menu = dynamic_cast<game::SurvivalInGameMenuLayer*>(
                         game::LevelSession::Instance().GetCurrentLevel()->GetMenus().GetInGameMenu());
                     questsShown = menu != nullptr && menu->GetQuestList() != nullptr && menu->GetQuestList()->isVisible();
                     player->Tap(menu != nullptr ? menu->GetMenuButton() : nullptr);
                 },
                 [] { return RunningAs<game::MenuScene>() != nullptr; }});
    Run(player, 60 * 240);
    const std::vector<std::string> expected = {"menu after the logo and splash",
                                               "survival card starts the tutorial",
                                               "the tutorial's six lessons",
                                               "end-of-tutorial choice: swipes",
                                               "the shop's first visit: its tutorial",
                                               "the pre-run shop's resume",
                                               "the survival run, until the hero falls",
                                               "the revive offer runs out",
                                               "the end-of-run menu"};
    EXPECT_TRUE(player->failure.empty()) << player->failure << ", the tutorial at " << lesson;
    EXPECT_EQ(player->reached, expected);
    player->release();
    EXPECT_EQ(passedIn, (std::vector<std::string>{"release/T001", "release/T002", "release/T003", "release/T004",
                                                  "release/T005", "release/T006"}))
        << "each lesson passed in its own segment, in order";
    EXPECT_EQ(healthAtTheEnd, game::CharacterData::Instance().GetHealth()) << "the tutorial's blows cost no health";
    EXPECT_TRUE(pausedAtTheChoice) << "the level stands still while the choice is open";
    EXPECT_TRUE(cityRun) << "the choice leads on to a survival run in the city, no longer the tutorial";
    EXPECT_FALSE(game::GameSettings::Instance().GetButtonControl()) << "swipes chosen";
    EXPECT_TRUE(sawLoader) << "the menu was the first scene: no loading screen with the logo";
    EXPECT_TRUE(menuLoading && levelLoading) << "the menu and the level are the loading scene while they load";
    EXPECT_FALSE(runningWhileLoading) << "a scene on the stage is no longer the loading scene";
    // The launch's menu shows the sales announcement, if any, and no ad; the end of the run and the
    // menu it leads back to each give the scheduler its chance.
    EXPECT_EQ(adEvents, (std::vector<int>{game::AdEventLevelComplete, game::AdEventMainMenuShown}));
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "played through, the tutorial is not offered again";
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial()) << "the shop's first visit taught it";
    EXPECT_TRUE(questsShown) << "the end-of-run menu lists the survival quests";
    EXPECT_GT(runCrystals, 0) << "the run picked up crystals";
    const int balance = game::Inventory::Instance().GetCount(game::ProductCrystals);
    EXPECT_EQ(balance, crystalsBefore + runCrystals) << "the run's crystals went to the balance";
    Json::Value quests;  // the active quests with their progress
    game::GameQuests::Instance().GetActive().Save(quests);
    EXPECT_EQ(quests["a"].size(), static_cast<unsigned>(game::GameQuests::kSlots));

    // The second launch, from the same data folder: the menu, and the same balance and settings.
    RelaunchToMenu("second-launch");
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), balance);
    Json::Value questsAgain;
    game::GameQuests::Instance().GetActive().Save(questsAgain);
    EXPECT_EQ(questsAgain, quests) << "the same quests, as far on";
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial());
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial());
    EXPECT_FALSE(game::GameSettings::Instance().GetButtonControl());
}

// A new player skips the tutorial from its first lesson through the HUD's question: the survival
// run comes instead (its pre-run shop first), and a second launch does not offer the tutorial again.
TEST_F(PlayThrough, ATutorialSkippedFromItsFirstLessonLeadsToASurvivalRunAndIsNotOfferedAgain) {
    auto* player = new Player(m_pictures);
    bool sawLoader = false;
    AddLaunchSteps(player, &sawLoader);
    player->Add({"skip the tutorial", [] { return InLevel(); },
                 [=] {
                     game::UserInterfaceLayer* hud = game::LevelSession::Instance().GetCurrentLevel()->GetLayers().GetHud();
                     player->Tap(hud != nullptr ? hud->GetSkipButton() : nullptr);
                 },
                 [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; }});
    int lessonSkipped = -1;
    player->Add({"yes, skip it", [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; },
                 [&, player] {
                     lessonSkipped = game::GameController::Instance().GetTutorial().GetStepIndex();
                     player->Tap(static_cast<game::MessageBox*>(Popup())->GetAcceptButton());
                 },
                 [] { return RunningAs<game::ShopScene>() != nullptr; }});
    Run(player, 60 * 60);
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    EXPECT_EQ(player->reached, (std::vector<std::string>{"menu after the logo and splash", "survival card starts the tutorial",
                                                         "skip the tutorial", "yes, skip it"}));
    player->release();
    EXPECT_EQ(lessonSkipped, 0) << "skipped before the first lesson was passed";
    EXPECT_TRUE(game::GameController::Instance().IsSurvival());
    EXPECT_FALSE(game::GameController::Instance().GetTutorial().IsRunning()) << "the run after it is no tutorial";
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "skipped, the tutorial is not offered again";

    RelaunchToMenu("second-launch");
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial());
}

}  // namespace
