// The game played through from a first launch as a new player meets it, headless through the GL
// renderer on a small window, driven by touches through the application's input: the logo and
// splash, the menu, the tutorial (skipped from its first lesson; played through by the level bot in
// the disabled test), the survival run that follows with the shop's first visit before it, a death,
// the revive offer let run out, the end-of-run menu with its quests, the menu again, and a second
// launch. Each step waits for the scene, page or popup it needs, taps the button it names (at the
// button's place on the screen) and checks what was reached and saved. Every step's picture is kept
// in the build folder (playthrough/); PLAY_TRACE=1 prints each tap.
#include <gtest/gtest.h>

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

// A new player skips the tutorial from its first lesson, goes through the shop's first visit
// before the survival run that follows, plays the run until the hero falls (the revive offer runs
// out), finds the run's quests on the end-of-run menu and goes back to the menu; the crystals won
// are in the balance, and a second launch from the same data folder has them too, with the same
// quests.
TEST_F(PlayThrough, AFirstLaunchSkipsTheTutorialPlaysASurvivalRunAndASecondLaunchKeepsItsCrystals) {
    auto* player = new Player(m_pictures);
    bool sawLoader = false;
    // The scene being loaded is the application's loading scene until it runs.
    bool menuLoading = false, levelLoading = false, runningWhileLoading = false;
    std::vector<int> adEvents;
    player->Watch([&] {
        if (player->Frame() == 1) {  // the launch has read the server configuration; no ad event came yet
            game::ServerConfiguration::Instance().SetValue("recorder", "1");
            game::AdScheduler::Instance().AddProvider(std::make_unique<RecordingAdProvider>(&adEvents));
        }
        engine::CCScene* loading = game::Loader::GetLoadingScene();
        menuLoading = menuLoading || dynamic_cast<game::MenuScene*>(loading) != nullptr;
        levelLoading = levelLoading || dynamic_cast<game::LevelBase*>(loading) != nullptr;
        runningWhileLoading = runningWhileLoading || (loading != nullptr && loading == Running());
    });
    AddLaunchSteps(player, &sawLoader);
    player->Add({"skip the tutorial", [] { return InLevel(); },
                 [=] {
                     game::UserInterfaceLayer* hud = game::LevelSession::Instance().GetCurrentLevel()->GetHud();
                     player->Tap(hud != nullptr ? hud->GetSkipButton() : nullptr);
                 },
                 [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; }});
    player->Add({"yes, skip it", [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; },
                 [=] { player->Tap(static_cast<game::MessageBox*>(Popup())->GetAcceptButton()); },
                 [] { return RunningAs<game::ShopScene>() != nullptr; }});
    // The shop's first visit teaches it: two frames, each accepted (the second on the retap).
    player->Add({"the shop's first visit: its tutorial",
                 [] { return ShopPage() != nullptr && game::GameSettings::Instance().GetShopTutorial(); },
                 [=] { player->Tap(ShopPage()->GetTutorialFrame()->GetAcceptButton()); },
                 [] { return !game::GameSettings::Instance().GetShopTutorial(); }});
    player->Add({"the pre-run shop's resume", [] { return ShopPage() != nullptr; },
                 [=] { player->Tap(ShopPage()->GetResumeButton()); }, [] { return InLevel(); }});
    int crystalsBefore = 0;
    player->Add({"the survival run, until the hero falls", [] { return InLevel(); },
                 [&, player] {
                     crystalsBefore = game::Inventory::Instance().GetCount(game::ProductCrystals);
                     player->Bot()->SetPassiveAfter(60 * 25);
                 },
                 [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; }, 60 * 90, false});
    int runCrystals = 0;
    player->Add({"the revive offer runs out", [] { return dynamic_cast<game::MessageBox*>(Popup()) != nullptr; },
                 [&] { runCrystals = game::RunStatistics::Instance().GetCrystals(); },
                 [] {
                     game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
                     return level != nullptr && level->IsMenuShown() && level->IsLevelFinished();
                 },
                 60 * 10, false});
    bool questsShown = false;
    player->Add({"the end-of-run menu", [] { return true; },
                 [&, player] {
                     auto* menu = dynamic_cast<game::SurvivalInGameMenuLayer*>(
                         game::LevelSession::Instance().GetCurrentLevel()->GetInGameMenu());
                     questsShown = menu != nullptr && menu->GetQuestList() != nullptr && menu->GetQuestList()->isVisible();
                     player->Tap(menu != nullptr ? menu->GetMenuButton() : nullptr);
                 },
                 [] { return RunningAs<game::MenuScene>() != nullptr; }});
    Run(player, 60 * 240);
    const std::vector<std::string> expected = {"menu after the logo and splash",
                                               "survival card starts the tutorial",
                                               "skip the tutorial",
                                               "yes, skip it",
                                               "the shop's first visit: its tutorial",
                                               "the pre-run shop's resume",
                                               "the survival run, until the hero falls",
                                               "the revive offer runs out",
                                               "the end-of-run menu"};
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    EXPECT_EQ(player->reached, expected);
    player->release();
    EXPECT_TRUE(sawLoader) << "the menu was the first scene: no loading screen with the logo";
    EXPECT_TRUE(menuLoading && levelLoading) << "the menu and the level are the loading scene while they load";
    EXPECT_FALSE(runningWhileLoading) << "a scene on the stage is no longer the loading scene";
    // The launch's menu shows the sales announcement, if any, and no ad; the end of the run and the
    // menu it leads back to each give the scheduler its chance.
    EXPECT_EQ(adEvents, (std::vector<int>{game::AdEventLevelComplete, game::AdEventMainMenuShown}));
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "skipped, the tutorial is not offered again";
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial()) << "the shop's first visit taught it";
    EXPECT_TRUE(questsShown) << "the end-of-run menu lists the survival quests";
    EXPECT_GT(runCrystals, 0) << "the run picked up crystals";
    const int balance = game::Inventory::Instance().GetCount(game::ProductCrystals);
    EXPECT_EQ(balance, crystalsBefore + runCrystals) << "the run's crystals went to the balance";
    Json::Value quests;  // the active quests with their progress
    game::GameQuests::Instance().GetActive().Save(quests);
    EXPECT_EQ(quests["a"].size(), static_cast<unsigned>(game::GameQuests::kSlots));

    // The second launch, from the same data folder: the menu, and the same balance and settings.
    auto* again = new Player(Relaunch("second-launch"));
    again->Add({"menu after the logo and splash", [] { return RunningAs<game::MenuScene>() != nullptr; }, [] {},
                [] { return true; }});
    Run(again, 60 * 30);
    EXPECT_TRUE(again->failure.empty()) << again->failure;
    again->release();
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), balance);
    Json::Value questsAgain;
    game::GameQuests::Instance().GetActive().Save(questsAgain);
    EXPECT_EQ(questsAgain, quests) << "the same quests, as far on";
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial());
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial());
}

// The tutorial played through by the level bot to the end-of-tutorial choice. The bot does not get
// through the first lesson: its jumps are not counted as the lesson's, so the jump segment
// (release/T001) comes again and again, to 284 m in two minutes. The touch-scripted tutorial run
// of the menus' tests plays the lessons to their end. A failure names the lesson it stood in.
TEST_F(PlayThrough, DISABLED_TheTutorialPlayedThroughEndsWithTheControlChoice) {
    auto* player = new Player(m_pictures);
    std::string lesson;  // where the tutorial stood last
    player->Watch([&] {
        game::GameController& controller = game::GameController::Instance();
        if (!InLevel() || !controller.IsTutorialRunning()) return;
        const int index = controller.GetTutorialStepIndex();
        const auto& steps = controller.GetTutorialSteps();
        lesson = "lesson " + std::to_string(index);
        if (index >= 0 && index < static_cast<int>(steps.size()))
            lesson += " (type " + std::to_string(steps[index].type) + ", " + steps[index].segment + ")";
    });
    bool sawLoader = false;
    AddLaunchSteps(player, &sawLoader);
    player->Add({"tutorial played to its end", [] { return InLevel(); }, [=] { player->Bot(); },
                 [] { return dynamic_cast<game::EndTutorialPopup*>(Popup()) != nullptr; }, 60 * 120, false});
    player->Add({"end-of-tutorial choice: swipes", [] { return dynamic_cast<game::EndTutorialPopup*>(Popup()) != nullptr; },
                 [=] {
                     player->StopBot();
                     player->Tap(static_cast<game::EndTutorialPopup*>(Popup())->GetSwipesButton());
                 },
                 [] { return RunningAs<game::ShopScene>() != nullptr || InLevel(); }});
    Run(player, 60 * 300);
    EXPECT_TRUE(player->failure.empty()) << player->failure << ", at " << lesson;
    player->release();
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "the tutorial setting is cleared at its end";
    EXPECT_FALSE(game::GameSettings::Instance().GetButtonControl()) << "swipes chosen";
}

}  // namespace
