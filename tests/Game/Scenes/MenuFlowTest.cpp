// The game run headless from launch, each run from a fresh data folder, driven by a timed input
// script as a player would: the menu comes up after the loading screen, its survival card starts
// the tutorial run, its adventure card opens the world map, a tap on the first level's banner
// opens its detail popup and play starts the level after its story. A probe on the scheduler
// writes down, every frame, which scene runs and what the level session holds.
//
// Touches are window pixels of the 1136 x 640 window (two pixels per design point), y down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/LevelDetailPopup.h"
#include "Game/Menus/OptionsMenu.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/MainMenu.h"
#include "Game/Scenes/MapLayer.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Shop/NotEnoughCoinsPopup.h"
#include "Game/Shop/ShopNodeInfoPopup.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/UI/Checkbox.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Support/GameWorld.h"

namespace {

// What ran at the end of one frame.
struct Frame {
    std::string scene;  // "menu", "map", "story", "shop", "level", "other" (the loader, a fade)
    std::string popup;  // the running scene's popup: "detail", "message", "crystals", "info" or ""
    std::string text;   // a message box's text
    bool hasLevel = false;
    int mode = -1;
    int adventureIndex = -1;
    bool tutorial = false;
    int storyKey = 0;
    int page = -1;  // the shop scene's page on stage
    bool healthbarsChecked = false;  // the options page's check box
    int crystals = 0;
    int magnetBoosts = 0;
    float magnetSeconds = 0.f;  // the magnet's time left
};

class Probe : public engine::CCObject {
public:
    void update(float) override {
        Frame f;
        engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene();
        f.scene = dynamic_cast<game::MenuScene*>(scene)        ? "menu"
                  : dynamic_cast<game::AdventureScene*>(scene) ? "map"
                  : dynamic_cast<game::IntroScene*>(scene)     ? "story"
                  : dynamic_cast<game::LevelBase*>(scene)      ? "level"
                  : dynamic_cast<game::ShopScene*>(scene)      ? "shop"
                                                               : "other";
        if (auto* intro = dynamic_cast<game::IntroScene*>(scene)) f.storyKey = intro->GetKey();
        if (auto* shop = dynamic_cast<game::ShopScene*>(scene)) {
            game::BaseMenuPage* page = shop->GetCurrentPage();
            if (page != nullptr && page->getParent() == shop) f.page = shop->GetPage();
            if (auto* options = dynamic_cast<game::OptionsMenu*>(shop->GetPageById(game::ShopScene::kPageOptions)))
                f.healthbarsChecked = options->GetHealthbars() != nullptr && options->GetHealthbars()->IsChecked();
        }
        if (auto* basic = dynamic_cast<game::BasicScene*>(scene)) {
            game::PopupWindow* popup = basic->GetCurrentPopup();
            if (dynamic_cast<game::LevelDetailPopup*>(popup) != nullptr) f.popup = "detail";
            if (dynamic_cast<game::NotEnoughCoinsPopup*>(popup) != nullptr) f.popup = "crystals";
            if (dynamic_cast<game::ShopNodeInfoPopup*>(popup) != nullptr) f.popup = "info";
            if (auto* box = dynamic_cast<game::MessageBox*>(popup)) {
                f.popup = "message";
                f.text = box->GetText();
            }
        }
        if (game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel()) {
            f.hasLevel = true;
            f.tutorial = level->IsTutorial();
        }
        f.mode = game::GameController::Instance().GetMode();
        game::Inventory& inventory = game::Inventory::Instance();
        f.crystals = inventory.GetCount(game::ProductCrystals);
        f.magnetBoosts = inventory.GetCount(game::ProductBoostMagnet);
        f.magnetSeconds = game::Magnet::GetRemaining();
        f.adventureIndex = game::LevelSession::Instance().GetAdventureLevelIndex();
        frames.push_back(f);
        if (onFrame) onFrame(static_cast<int>(frames.size()));
    }
    std::vector<Frame> frames;
    std::function<void(int)> onFrame;
};

class Script {
public:
    Script& Tap(int frame, int x, int y) {
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return Line(frame, "down 0 " + at).Line(frame + 2, "up 0 " + at);
    }
    Script& Back(int frame) { return Line(frame, "back"); }
    const std::string& Text() const { return m_text; }

private:
    Script& Line(int frame, const std::string& event) {
        m_text += std::to_string(frame) + " " + event + "\n";
        return *this;
    }
    std::string m_text;
};

// Where things stand on the 1136 x 640 window.
constexpr int kSurvivalX = 368, kSurvivalY = 280;    // the card's centre: screen centre + (-100, 20) pt
constexpr int kAdventureX = 768, kAdventureY = 280;  // screen centre + (100, 20) pt
constexpr int kFirstBannerX = 170, kFirstBannerY = 520;  // level 1 on world 1's map
constexpr int kPlayX = 808, kPlayY = 487;            // the detail popup's play button
constexpr int kResumeX = 1072, kResumeY = 572;       // the pre-run shop's resume button
// The main menu's small buttons, and what the shop scene's pages show.
constexpr int kOptionsX = 1052, kAchievementsX = 811, kStatisticsX = 707, kSmallButtonY = 580;
constexpr int kPageBackX = 1075, kPageBackY = 580;   // every page's back button, bottom right
constexpr int kAboutX = 728, kAboutY = 580;          // the options page's about button
constexpr int kHealthbarsX = 710, kHealthbarsY = 266;  // the options page's first check box
constexpr int kTutorialX = 948, kTutorialY = 580;    // the options page's tutorial button
constexpr int kYesX = 498, kYesY = 353;              // a question's accept button
// The shop page, the tutorial's frame slid in and the tutorial over.
constexpr int kShopX = 930, kShopY = 580;            // the main menu's shop button
constexpr int kAcceptX = 272, kAcceptY = 333;        // the tutorial frame's accept button
constexpr int kSecondToggleX = 606, kSecondToggleY = 165;  // the second sub-category
constexpr int kFirstToggleX = 606, kFirstToggleY = 65;
constexpr int kFirstBuyX = 1035, kFirstBuyY = 162;   // the first row's buy (and equip) button
constexpr int kFirstPictureX = 742, kFirstPictureY = 120;
constexpr int kOutfitsTabX = 110, kOutfitsTabY = 600;
constexpr int kMenuReady = 300;  // the logo, the splash, ten steps and the fade are over by then

class MenuFlow : public testsupport::GameWorldTest {
protected:
    MenuFlow() : GameWorldTest(7) {}
    void SetUp() override {
        GameWorldTest::SetUp();
        // The screen is measured once a process: a test before this one may have measured another frame.
        game::ScreenUtils::ResetForTesting();
    }

    std::vector<Frame> Run(const Script& script, int frames, std::function<void(int)> onFrame = nullptr) {
        const std::string path = m_data.path().string() + "/input.txt";
        std::ofstream(path) << script.Text();
        app::StartupServices services;
        app::AppDelegate application(services);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = true;
        options.frames = frames;
        options.inputScript = path;
        application.setRunOptions(options);
        auto* probe = new Probe();
        probe->onFrame = std::move(onFrame);
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(probe, 1000, false);
        EXPECT_EQ(application.run(), 0);
        scheduler->unscheduleUpdateForTarget(probe);
        std::vector<Frame> result = std::move(probe->frames);
        probe->release();
        return result;
    }

    // The first frame from `from` on that satisfies `test`, or -1.
    static int FirstFrom(const std::vector<Frame>& frames, int from, const std::function<bool(const Frame&)>& test) {
        for (int i = std::max(from, 0); i < static_cast<int>(frames.size()); ++i)
            if (test(frames[i])) return i;
        return -1;
    }

};

TEST_F(MenuFlow, TheMenuComesUpAfterTheLoadingScreenAndTheSurvivalCardStartsTheTutorialRun) {
    const std::vector<Frame> frames = Run(Script().Tap(kMenuReady, kSurvivalX, kSurvivalY), kMenuReady + 120);
    const int menu = FirstFrom(frames, 0, [](const Frame& f) { return f.scene == "menu"; });
    ASSERT_GE(menu, 0) << "the menu scene never ran";
    EXPECT_LT(menu, kMenuReady) << "the script taps the menu at frame " << kMenuReady;
    // The menu's first frame starts the game services, once.
    EXPECT_EQ(m_platform->startGameServicesCalls, 1);

    const int run = FirstFrom(frames, menu, [](const Frame& f) { return f.hasLevel; });
    ASSERT_GE(run, 0) << "the survival card started no level";
    EXPECT_EQ(frames[run].mode, 1) << "survival";
    EXPECT_TRUE(frames[run].tutorial) << "a new player's first run is the tutorial";
    EXPECT_GE(FirstFrom(frames, run, [](const Frame& f) { return f.scene == "level"; }), 0);
}

TEST_F(MenuFlow, AdventureOpensTheMapAndTheFirstBannerPlaysTheStoryThenTheLevel) {
    Script script;
    script.Tap(kMenuReady, kAdventureX, kAdventureY)
        .Tap(kMenuReady + 150, kFirstBannerX, kFirstBannerY)
        .Tap(kMenuReady + 260, kPlayX, kPlayY)
        .Tap(kMenuReady + 420, 568, 320)  // a touch anywhere skips the story
        .Tap(kMenuReady + 620, kResumeX, kResumeY);  // the shop before the level
    const std::vector<Frame> frames = Run(script, kMenuReady + 760);

    const int map = FirstFrom(frames, kMenuReady, [](const Frame& f) { return f.scene == "map"; });
    ASSERT_GE(map, 0) << "the adventure card opened no map";
    const int detail = FirstFrom(frames, map, [](const Frame& f) { return f.popup == "detail"; });
    ASSERT_GE(detail, 0) << "the first level's banner opened no detail popup";
    EXPECT_FALSE(frames[detail].hasLevel);

    const int story = FirstFrom(frames, detail, [](const Frame& f) { return f.scene == "story"; });
    ASSERT_GE(story, 0) << "play on the world's first level goes through its story";
    EXPECT_EQ(frames[story].storyKey, 0);
    EXPECT_LT(story, kMenuReady + 420) << "the story runs before the skip";

    const int level = FirstFrom(frames, story, [](const Frame& f) { return f.hasLevel; });
    ASSERT_GE(level, 0) << "the skipped story started no level";
    EXPECT_EQ(frames[level].mode, 0) << "adventure";
    EXPECT_EQ(frames[level].adventureIndex, 0);
    // The loaded level waits under the shop until the player resumes.
    const int shop = FirstFrom(frames, level, [](const Frame& f) { return f.scene == "shop"; });
    ASSERT_GE(shop, 0) << "no shop before the adventure level";
    EXPECT_LT(shop, kMenuReady + 620) << "the script resumes at frame " << kMenuReady + 620;
    EXPECT_GE(FirstFrom(frames, shop, [](const Frame& f) { return f.scene == "level"; }), 0);
}

// Each small button pushes the shop scene with its page; the page's back button and the back key
// both lead back to the menu, and the about page's back leads to the options page.
TEST_F(MenuFlow, EachPageOpensFromTheMenuAndItsBackButtonOrTheBackKeyReturns) {
    struct Step {
        int frame;
        int x, y;  // a tap, or the back key when x is 0
        const char* what;
    };
    const Step steps[] = {
        {kMenuReady, kOptionsX, kSmallButtonY, "options"},
        {kMenuReady + 60, 0, 0, "back key on options"},
        {kMenuReady + 120, kAchievementsX, kSmallButtonY, "achievements"},
        {kMenuReady + 180, kPageBackX, kPageBackY, "back button on achievements"},
        {kMenuReady + 240, kStatisticsX, kSmallButtonY, "character"},
        {kMenuReady + 300, 0, 0, "back key on character"},
        {kMenuReady + 360, kOptionsX, kSmallButtonY, "options again"},
        {kMenuReady + 420, kAboutX, kAboutY, "about"},
        {kMenuReady + 480, 0, 0, "back key on about"},
        {kMenuReady + 540, kAboutX, kAboutY, "about again"},
        {kMenuReady + 600, kPageBackX, kPageBackY, "back button on about"},
        {kMenuReady + 660, kPageBackX, kPageBackY, "back button on options"},
    };
    Script script;
    for (const Step& step : steps) {
        if (step.x == 0)
            script.Back(step.frame);
        else
            script.Tap(step.frame, step.x, step.y);
    }
    const std::vector<Frame> frames = Run(script, kMenuReady + 720);

    // Where the game stands just before the next step (the 0.4 s fades are over by then).
    const std::pair<const char*, int> expected[] = {
        {"shop", game::ShopScene::kPageOptions},      {"menu", -1}, {"shop", game::ShopScene::kPageAchievements},
        {"menu", -1},                                 {"shop", game::ShopScene::kPageCharacter},
        {"menu", -1},                                 {"shop", game::ShopScene::kPageOptions},
        {"shop", game::ShopScene::kPageAbout},        {"shop", game::ShopScene::kPageOptions},
        {"shop", game::ShopScene::kPageAbout},        {"shop", game::ShopScene::kPageOptions},
        {"menu", -1},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const int at = steps[i].frame + 55;
        ASSERT_LT(at, static_cast<int>(frames.size()));
        EXPECT_EQ(frames[at].scene, expected[i].first) << "after " << steps[i].what;
        if (expected[i].first == std::string("shop")) {
            EXPECT_EQ(frames[at].page, expected[i].second) << "after " << steps[i].what;
        }
    }
    EXPECT_EQ(m_platform->exitCalls, 0) << "the back key on a page never asks to quit";
}

// The options page's tutorial button asks first; "yes" starts the tutorial run, which replaces
// both the shop and the menu below it.
TEST_F(MenuFlow, TheOptionsPagesTutorialButtonStartsTheTutorialInPlaceOfShopAndMenu) {
    int deepest = 0;  // the director's stack once the run is on
    bool runOn = false;
    Script script;
    script.Tap(kMenuReady, kOptionsX, kSmallButtonY)
        .Tap(kMenuReady + 60, kTutorialX, kTutorialY)
        .Tap(kMenuReady + 100, kYesX, kYesY);
    const std::vector<Frame> frames = Run(script, kMenuReady + 260, [&](int) {
        if (game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
            level != nullptr && engine::CCDirector::sharedDirector()->getRunningScene() == level) {
            runOn = true;
            deepest = std::max<int>(deepest, engine::CCDirector::sharedDirector()->getScenesStackCount());
        }
    });
    const int asked = FirstFrom(frames, kMenuReady + 60, [](const Frame& f) { return f.popup == "message"; });
    ASSERT_GE(asked, 0) << "the tutorial button asked nothing";
    EXPECT_EQ(frames[asked].scene, "shop");
    const int run = FirstFrom(frames, asked, [](const Frame& f) { return f.hasLevel; });
    ASSERT_GE(run, 0) << "\"yes\" started no run";
    EXPECT_TRUE(frames[run].tutorial);
    EXPECT_EQ(frames[run].mode, 1) << "survival";
    ASSERT_TRUE(runOn) << "the tutorial run never came on stage";
    EXPECT_EQ(deepest, 1) << "the menu scene stayed on the stack below the run";
}

// A check box changed on the options page is in the settings file, and the next launch from the
// same data folder shows it so.
TEST_F(MenuFlow, AnOptionChangedOnTheOptionsPageIsThereAfterARestart) {
    Script first;
    first.Tap(kMenuReady, kOptionsX, kSmallButtonY).Tap(kMenuReady + 60, kHealthbarsX, kHealthbarsY);
    std::vector<Frame> frames = Run(first, kMenuReady + 120);
    ASSERT_EQ(frames.back().page, game::ShopScene::kPageOptions);
    EXPECT_TRUE(frames.back().healthbarsChecked) << "the tap checked the health bars";

    game::GameSettings onDisk;
    onDisk.Load();
    EXPECT_TRUE(onDisk.GetHealthbars()) << "the settings file holds the change";

    game::ShopScene::DestroyInstance();
    engine::CCDirector::sharedDirector()->resetForTesting();
    game::MenuScene::ResetForLaunch();
    frames = Run(Script().Tap(kMenuReady, kOptionsX, kSmallButtonY), kMenuReady + 60);
    ASSERT_EQ(frames.back().page, game::ShopScene::kPageOptions);
    EXPECT_TRUE(frames.back().healthbarsChecked) << "the next launch shows the stored setting";
}

// From a fresh data folder (500 crystals): the menu's shop button, the tutorial's two steps, the
// crystals upgrade bought (250), the health upgrade too dear, the health upgrade's information, the
// first helmet bought (250) and worn; a new launch finds all of it.
TEST_F(MenuFlow, TheShopFromTheMenuTeachesItselfThenSellsAnUpgradeAndAHelmetWornAtOnce) {
    Script script;
    script.Tap(kMenuReady, kShopX, kShopY)
        .Tap(kMenuReady + 100, kAcceptX, kAcceptY)         // step 1: the upgrades
        .Tap(kMenuReady + 160, kAcceptX, kAcceptY)         // the end
        .Tap(kMenuReady + 240, kSecondToggleX, kSecondToggleY)  // the power-ups
        .Tap(kMenuReady + 280, kFirstBuyX, kFirstBuyY)     // the crystals upgrade, 250
        .Tap(kMenuReady + 320, kFirstToggleX, kFirstToggleY)    // the hero's upgrades
        .Tap(kMenuReady + 360, kFirstBuyX, kFirstBuyY)     // health, 500: too dear
        .Back(kMenuReady + 420)
        .Tap(kMenuReady + 460, kFirstPictureX, kFirstPictureY)  // health's information
        .Back(kMenuReady + 520)
        .Tap(kMenuReady + 560, kOutfitsTabX, kOutfitsTabY)
        .Tap(kMenuReady + 620, kFirstBuyX, kFirstBuyY)     // the first helmet, 250
        .Tap(kMenuReady + 660, kFirstBuyX, kFirstBuyY);    // worn
    const std::vector<Frame> frames = Run(script, kMenuReady + 720);

    const int shop = FirstFrom(frames, kMenuReady, [](const Frame& f) { return f.scene == "shop"; });
    ASSERT_GE(shop, 0) << "the shop button opened no shop";
    EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial()) << "the tutorial was gone through";
    const int bought = FirstFrom(frames, shop, [](const Frame& f) { return f.crystals == 250; });
    ASSERT_GE(bought, 0) << "the crystals upgrade was not bought";
    EXPECT_LT(bought, kMenuReady + 320);
    const int dear = FirstFrom(frames, bought, [](const Frame& f) { return f.popup == "crystals"; });
    ASSERT_GE(dear, 0) << "the health upgrade, too dear, opened no popup";
    EXPECT_LT(dear, kMenuReady + 420);
    EXPECT_EQ(FirstFrom(frames, dear, [](const Frame& f) { return f.crystals != 250; }),
              FirstFrom(frames, kMenuReady + 620, [](const Frame& f) { return f.crystals != 250; }))
        << "nothing is charged before the helmet";
    const int info = FirstFrom(frames, dear, [](const Frame& f) { return f.popup == "info"; });
    ASSERT_GE(info, 0) << "the picture opened no information";
    EXPECT_LT(info, kMenuReady + 520);
    EXPECT_EQ(frames.back().crystals, 0);
    EXPECT_EQ(frames.back().scene, "shop");

    game::Inventory& inventory = game::Inventory::Instance();
    const game::EProducts helmet = static_cast<game::EProducts>(131);
    EXPECT_EQ(inventory.GetCount(game::ProductUpgradeCrystals), 1);
    EXPECT_EQ(inventory.GetCount(game::ProductUpgradeHealth), 0);
    EXPECT_EQ(inventory.GetCount(helmet), 1);
    EXPECT_EQ(game::CharacterData::Instance().GetWorn(game::SubcategoryHelmets), helmet);
    // A new launch reads the purchases from the data folder.
    game::ShopScene::DestroyInstance();
    game::DestroyProgressServices();
    game::StartProgressServices();
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductUpgradeCrystals), 1);
    EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1);
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), 0);
    EXPECT_EQ(game::CharacterData::Instance().GetWorn(game::SubcategoryHelmets), helmet);
    game::DestroyProgressServices();  // the next launch builds its own from its own folder
}

// A start boost bought in the shop before an adventure level is spent by that level's start.
TEST_F(MenuFlow, AMagnetBoostBoughtBeforeAnAdventureLevelIsSpentAtItsStart) {
    Script script;
    script.Tap(kMenuReady, kAdventureX, kAdventureY)
        .Tap(kMenuReady + 150, kFirstBannerX, kFirstBannerY)
        .Tap(kMenuReady + 260, kPlayX, kPlayY)
        .Tap(kMenuReady + 420, 568, 320)                  // the story skipped
        .Tap(kMenuReady + 660, kAcceptX, kAcceptY)        // the shop's first visit: its tutorial
        .Tap(kMenuReady + 720, kAcceptX, kAcceptY)
        .Tap(kMenuReady + 800, kFirstBuyX, kFirstBuyY)    // the boosts come first: the magnet, 75
        .Tap(kMenuReady + 860, kResumeX, kResumeY);
    const std::vector<Frame> frames = Run(script, kMenuReady + 1100);

    const int shop = FirstFrom(frames, kMenuReady, [](const Frame& f) { return f.scene == "shop"; });
    ASSERT_GE(shop, 0) << "no shop before the adventure level";
    EXPECT_LT(shop, kMenuReady + 600) << "the script starts the tutorial at " << kMenuReady + 660;
    const int bought = FirstFrom(frames, shop, [](const Frame& f) { return f.magnetBoosts == 1; });
    ASSERT_GE(bought, 0) << "the magnet boost was not bought";
    EXPECT_EQ(frames[bought].crystals, 500 - 75);
    const int level = FirstFrom(frames, bought, [](const Frame& f) { return f.scene == "level"; });
    ASSERT_GE(level, 0) << "resume started no level";
    const int spent = FirstFrom(frames, level, [](const Frame& f) { return f.magnetBoosts == 0; });
    ASSERT_GE(spent, 0) << "the level's start did not spend the boost";
    EXPECT_GT(FirstFrom(frames, level, [](const Frame& f) { return f.magnetSeconds > 0.f; }), 0)
        << "the magnet never ran";
}

TEST_F(MenuFlow, TheBackKeyAsksBeforeQuittingAndNoOrTheBackKeyAgainLeaveTheMenuAsItWas) {
    Script script;
    script.Back(kMenuReady).Tap(kMenuReady + 40, 636, 353)  // "no"
        .Back(kMenuReady + 100).Back(kMenuReady + 140)     // asked again, closed with the back key
        .Back(kMenuReady + 200).Tap(kMenuReady + 240, 498, 353);  // "yes"
    const std::vector<Frame> frames = Run(script, kMenuReady + 300);
    const int asked = FirstFrom(frames, kMenuReady, [](const Frame& f) { return f.popup == "message"; });
    ASSERT_GE(asked, 0) << "the back key asked nothing";
    EXPECT_EQ(frames[asked].text, "Are you sure you want to quit the game?");
    const int closed = FirstFrom(frames, asked, [](const Frame& f) { return f.popup.empty(); });
    ASSERT_GE(closed, 0);
    EXPECT_LT(closed, kMenuReady + 100) << "\"no\" closes the question";
    const int again = FirstFrom(frames, kMenuReady + 100, [](const Frame& f) { return f.popup == "message"; });
    ASSERT_GE(again, 0);
    EXPECT_LT(FirstFrom(frames, again, [](const Frame& f) { return f.popup.empty(); }), kMenuReady + 200)
        << "the back key closes the question";
    EXPECT_EQ(frames.back().scene, "menu");
    EXPECT_EQ(m_platform->exitCalls, 1) << "only \"yes\" ends the game";
}

// The game itself: "yes" on the quit question ends the process cleanly, long before its frame limit.
TEST(MenuQuit, YesEndsTheGame) {
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game is not built: " << game;
    testsupport::TempDir dir;
    std::ofstream(dir.file("input.txt")) << Script().Back(kMenuReady).Tap(kMenuReady + 40, 498, 353).Text();
    const std::string log = dir.file("log.txt");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                game.string() + "' --headless --stats --frames 3000 --input '" + dir.file("input.txt") +
                                "' --data-dir '" + dir.file("data") + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int frames = 0;
    const size_t at = text.find("stats: ");
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "stats: %d frames", &frames), 1) << text;
    EXPECT_GT(frames, kMenuReady);
    EXPECT_LT(frames, kMenuReady + 200) << "the game went on after \"yes\"";
}

}  // namespace
