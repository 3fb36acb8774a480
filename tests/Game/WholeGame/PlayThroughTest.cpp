// The game played through from a first launch as a new player meets it, headless through the GL
// renderer on a small window, driven by touches through the application's input: the logo and
// splash, the menu, the tutorial (skipped from its first lesson; played through by the level bot in
// the disabled test), the survival run that follows with the shop's first visit before it, a death,
// the revive offer let run out, the end-of-run menu with its quests, the menu again, and a second
// launch. Each step waits for the scene, page or popup it needs, taps the button it names (at the
// button's place on the screen) and checks what was reached and saved. Every step's picture is kept
// in the build folder (playthrough/); PLAY_TRACE=1 prints each tap.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/TileMap.h"
#include "Game/Level/TilesetRegistry.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/QuestList.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Foundation/ShopTypes.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Scenes/MainMenu.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Shop/ShopMenu.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Shop/ShopTutorialFrame.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/WholeGame/LevelBot.h"
#include "Support/FakePlatformService.h"
#include "Support/MemorySecureStore.h"
#include "Support/TempDir.h"

namespace {

using wholegame::BotOutcome;
using wholegame::LevelBot;

constexpr int kWindowWidth = 568, kWindowHeight = 320;  // one pixel per design point
constexpr int kSettle = 30;                             // frames a screen is left to come in before a tap
constexpr int kRetap = 90;                              // frames before a tap that took no effect is repeated

engine::CCScene* Running() { return engine::CCDirector::sharedDirector()->getRunningScene(); }

template <typename T>
T* RunningAs() {
    return dynamic_cast<T*>(Running());
}

bool InLevel() {
    game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
    return level != nullptr && Running() == level;
}

game::PopupWindow* Popup() {
    auto* scene = RunningAs<game::BasicScene>();
    return scene != nullptr ? scene->GetCurrentPopup() : nullptr;
}

// A step of the play-through: it waits until `ready` holds (and the screen settled), then `act`
// plays it; `done` says it is over. A step that is not over within `limit` frames fails the run.
struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
    std::function<bool()> done;
    int limit = 1200;
    bool retap = true;  // `act` again when it took no effect
};

class Player : public engine::CCObject {
public:
    explicit Player(std::string pictures) : m_pictures(std::move(pictures)) {}
    ~Player() override {
        if (m_bot != nullptr) m_bot->release();
    }

    void Add(Step step) { m_steps.push_back(std::move(step)); }

    void update(float dt) override {
        ++m_frame;
        if (m_upAt == m_frame) Send(engine::InputEvent::TouchUp, m_tapAt);
        if (m_bot != nullptr) m_bot->update(dt);
        if (m_index >= m_steps.size() || (!failure.empty() && ++m_afterFailure > 1)) return Quit();
        if (!failure.empty()) return;  // the failure's picture is drawn first
        Step& step = m_steps[m_index];
        if (++m_inStep > step.limit) {
            failure = step.name + ": not over within " + std::to_string(step.limit) + " frames";
            Picture("failed " + step.name);
            return;
        }
        if (!m_acted) {
            if (!step.ready()) {
                m_readySince = 0;
                return;
            }
            if (++m_readySince < kSettle) return;
            Picture(step.name);
            m_acted = true;
            m_sinceAct = 0;
            step.act();
            return;
        }
        // A tap that did not take (a button still locked by its screen's animation) is tapped
        // again, as a player would.
        if (!step.done() && step.retap && ++m_sinceAct > kRetap) {
            m_sinceAct = 0;
            step.act();
            return;
        }
        if (step.done()) {
            reached.push_back(step.name);
            ++m_index;
            m_inStep = 0;
            m_acted = false;
            m_readySince = 0;
        }
    }

    // A tap at the middle of the node, as the player's finger would.
    void Tap(engine::CCNode* node) {
        if (node == nullptr) {
            failure = "no button to tap in step " + m_steps[m_index].name;
            return;
        }
        const engine::CCSize size = node->getContentSize();
        const engine::CCPoint world = node->convertToWorldSpace(engine::CCPoint(size.width / 2, size.height / 2));
        const engine::CCSize design = engine::CCDirector::sharedDirector()->getWinSize();
        m_tapAt = engine::CCPoint(world.x * kWindowWidth / design.width, (design.height - world.y) * kWindowHeight / design.height);
        if (std::getenv("PLAY_TRACE")) std::printf("tap %.0f,%.0f in %s\n", m_tapAt.x, m_tapAt.y, m_steps[m_index].name.c_str());
        Send(engine::InputEvent::TouchDown, m_tapAt);
        m_upAt = m_frame + 2;
    }
    void Back() {
        engine::InputEvent event;
        event.kind = engine::InputEvent::Back;
        engine::CCApplication::sharedApplication()->handleInputEvent(event);
    }
    // The level bot plays from now on (a new one for each run); `passive` lets the hero run into
    // what comes.
    LevelBot* Bot() {
        if (m_bot != nullptr) m_bot->release();
        m_bot = new LevelBot();
        m_bot->SetQuitOnStop(false);
        return m_bot;
    }
    void StopBot() {
        if (m_bot != nullptr) m_bot->release();
        m_bot = nullptr;
    }
    LevelBot* CurrentBot() const { return m_bot; }

    std::vector<std::string> reached;
    std::string failure;

private:
    void Send(engine::InputEvent::Kind kind, const engine::CCPoint& at) {
        engine::InputEvent event;
        event.kind = kind;
        event.x = at.x;
        event.y = at.y;
        engine::CCApplication::sharedApplication()->handleInputEvent(event);
    }
    void Picture(const std::string& name) {
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", ++m_pictureCount);
        std::string file = number + name;
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        engine::CCApplication::sharedApplication()->captureNextFrame(m_pictures + "/" + file + ".png");
    }
    void Quit() {
        if (!m_quitting) engine::CCApplication::sharedApplication()->requestQuit();
        m_quitting = true;
    }

    std::vector<Step> m_steps;
    size_t m_index = 0;
    int m_frame = 0;
    int m_inStep = 0;
    int m_readySince = 0;
    bool m_acted = false;
    bool m_quitting = false;
    int m_afterFailure = 0;
    int m_upAt = -1;
    int m_sinceAct = 0;
    int m_pictureCount = 0;
    engine::CCPoint m_tapAt;
    LevelBot* m_bot = nullptr;
    std::string m_pictures;
};

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        m_view = engine::CCDirector::sharedDirector()->getOpenGLView();
        std::filesystem::create_directories(m_pictures);
        game::SetWritableFolder(m_data.path().string() + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        game::Random::SeedForTesting(5);
        game::MenuScene::ResetForTesting();
    }
    void TearDown() override {
        game::LevelSession::Instance().LeaveLevel();
        game::ShopScene::DestroyInstance();
        engine::CCDirector::sharedDirector()->resetForTesting();
        engine::CCDirector::sharedDirector()->setOpenGLView(m_view);
        for (const std::string& path : game::TilesetRegistry::Instance().GetRegistered())
            game::TileMap::AddToCache(path, nullptr);
        game::TilesetRegistry::Instance().Clear();
        game::ParticleBatchRegistry::Instance().Clear();
        game::FTCCharacter::ClearPrototypeCache();
        game::FTCSettings::ClearCache();
        game::ISecurePersister::SetInstance(nullptr);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    // Runs the game until the player's steps are over (or `frames`).
    void Run(Player* player, int frames) {
        app::StartupServices services;
        app::AppDelegate application(services);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.frames = frames;
        options.windowWidth = kWindowWidth;
        options.windowHeight = kWindowHeight;
        application.setRunOptions(options);
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(player, 1000, false);
        application.run();
        scheduler->unscheduleUpdateForTarget(player);
        player->StopBot();
    }

    testsupport::TempDir m_data;
    const std::string m_pictures = std::string(QUILL_BUILD_DIR) + "/playthrough";
    engine::CCEGLView* m_view = nullptr;
    testsupport::ScopedPlatformService m_platform;
};

// The steps from a first launch to the tutorial's first lesson.
void AddLaunchSteps(Player* player, bool* sawLoader) {
    player->Add({"menu after the logo and splash",
                 [=] {
                     *sawLoader = *sawLoader || RunningAs<game::MenuScene>() == nullptr;
                     return RunningAs<game::MenuScene>() != nullptr;
                 },
                 [] {}, [] { return true; }});
    player->Add({"survival card starts the tutorial", [] { return RunningAs<game::MenuScene>() != nullptr; },
                 [=] {
                     auto* menu = dynamic_cast<game::MainMenu*>(game::MenuScene::Current()->GetCurrentPage());
                     player->Tap(menu != nullptr ? menu->GetSurvivalCard() : nullptr);
                 },
                 [] { return InLevel() && game::GameController::Instance().IsTutorialRunning(); }});
}

game::ShopMenu* ShopPage() {
    auto* shop = RunningAs<game::ShopScene>();
    return shop != nullptr ? dynamic_cast<game::ShopMenu*>(shop->GetCurrentPage()) : nullptr;
}

// A new player skips the tutorial from its first lesson, goes through the shop's first visit
// before the survival run that follows, plays the run until the hero falls (the revive offer runs
// out), finds the run's quests on the end-of-run menu and goes back to the menu; the crystals won
// are in the balance, and a second launch from the same data folder has them too.
TEST_F(PlayThrough, AFirstLaunchSkipsTheTutorialPlaysASurvivalRunAndASecondLaunchKeepsItsCrystals) {
    auto* player = new Player(m_pictures);
    bool sawLoader = false;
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
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "skipped, the tutorial is not offered again";
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial()) << "the shop's first visit taught it";
    EXPECT_TRUE(questsShown) << "the end-of-run menu lists the survival quests";
    EXPECT_GT(runCrystals, 0) << "the run picked up crystals";
    const int balance = game::Inventory::Instance().GetCount(game::ProductCrystals);
    EXPECT_EQ(balance, crystalsBefore + runCrystals) << "the run's crystals went to the balance";

    // The second launch, from the same data folder: the menu, and the same balance and settings.
    game::ShopScene::DestroyInstance();
    engine::CCDirector::sharedDirector()->resetForTesting();
    game::MenuScene::ResetForTesting();
    auto* again = new Player(m_pictures + "/second-launch");
    again->Add({"menu after the logo and splash", [] { return RunningAs<game::MenuScene>() != nullptr; }, [] {},
                [] { return true; }});
    std::filesystem::create_directories(m_pictures + "/second-launch");
    Run(again, 60 * 30);
    EXPECT_TRUE(again->failure.empty()) << again->failure;
    again->release();
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), balance);
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial());
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial());
}

// The tutorial played through to the end-of-tutorial choice. The bot gets through the first five
// lessons; in the fight lesson the hero does not keep his guard up for the orc's held swing (the
// guard drops as soon as he has been pushed out of the orc's reach), so the lesson waits forever.
TEST_F(PlayThrough, DISABLED_TheTutorialPlayedThroughEndsWithTheControlChoice) {
    auto* player = new Player(m_pictures);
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
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    player->release();
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "the tutorial setting is cleared at its end";
    EXPECT_FALSE(game::GameSettings::Instance().GetButtonControl()) << "swipes chosen";
}

}  // namespace
