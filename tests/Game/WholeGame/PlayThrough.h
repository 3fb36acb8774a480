#pragma once
// The play-through's player and fixture: the game runs headless through the GL renderer on a
// small window, driven by touches through the application's input. Each step waits for the scene,
// page or popup it needs, taps the button it names (at the button's place on the screen) and checks
// what was reached and saved. Every step's picture is kept in the build folder (playthrough/);
// PLAY_TRACE=1 prints each tap and the frames each step took. Each test starts as a first launch
// on a new data folder, in a process of its own or after other tests; a relaunch reads the saves
// again, as a new process would.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/QuestList.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Foundation/ShopTypes.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Scenes/MainMenu.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Shop/ShopCategory.h"
#include "Game/Shop/ShopMenu.h"
#include "Game/Shop/ShopNodeOutfit.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Shop/ShopTutorialFrame.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ScrollingList.h"
#include "Game/WholeGame/LevelBot.h"
#include "Support/GameWorld.h"

namespace playthrough {

using wholegame::BotOutcome;
using wholegame::LevelBot;

constexpr int kWindowWidth = 568, kWindowHeight = 320;  // one pixel per design point
constexpr int kSettle = 30;                             // frames a screen is left to come in before a tap
constexpr int kRetap = 90;                              // frames before a tap that took no effect is repeated

inline engine::CCScene* Running() { return engine::CCDirector::sharedDirector()->getRunningScene(); }

template <typename T>
inline T* RunningAs() {
    return dynamic_cast<T*>(Running());
}

inline bool InLevel() {
    game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
    return level != nullptr && Running() == level;
}

inline game::PopupWindow* Popup() {
    auto* scene = RunningAs<game::BasicScene>();
    return scene != nullptr ? scene->GetCurrentPopup() : nullptr;
}

// The class of an object as the source names it.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return text;
}

// What the screen shows, for a step that failed: the running scene, its popup and whether a popup
// is still coming in or going, which holds every popup button's taps.
inline std::string ScreenNow() {
    engine::CCScene* scene = Running();
    std::string text = scene != nullptr ? "running " + TypeName(typeid(*scene)) : "no scene running";
    if (game::PopupWindow* popup = Popup()) {
        text += ", popup " + TypeName(typeid(*popup));
        if (auto* box = dynamic_cast<game::MessageBox*>(popup))
            text += " of type " + std::to_string(box->GetType()) + " \"" + box->GetText().substr(0, 40) + "\"";
        if (popup->IsClosing()) text += ", closing";
    }
    if (game::PopupWindow::IsBusy()) text += ", popups busy";
    return text;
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
    bool picture = true;  // the screen's picture before `act`
    // When set, the bound is this many seconds of wall time instead of `limit` frames: for a step
    // that waits on another thread's work (the cloud store's), which takes as long as the machine
    // makes it, however many frames that is.
    double seconds = 0;
};

class Player : public engine::CCObject {
public:
    explicit Player(std::string pictures) : m_pictures(std::move(pictures)) {}
    // The window the game runs in (frame pixels): taps are sent in its pixels.
    void SetWindow(int width, int height) {
        m_windowWidth = width;
        m_windowHeight = height;
    }
    ~Player() override {
        if (m_bot != nullptr) m_bot->release();
    }

    void Add(Step step) { m_steps.push_back(std::move(step)); }
    // Runs every frame, whatever the step.
    void Watch(std::function<void()> watch) { m_watch = std::move(watch); }

    void update(float dt) override {
        ++m_frame;
        if (m_watch) m_watch();
        if (m_upAt == m_frame) Send(engine::InputEvent::TouchUp, m_tapAt);
        if (m_bot != nullptr) m_bot->update(dt);
        if (m_index >= m_steps.size() || (!failure.empty() && ++m_afterFailure > 1)) return Quit();
        if (!failure.empty()) return;  // the failure's picture is drawn first
        Step& step = m_steps[m_index];
        if (++m_inStep == 1) m_stepStart = std::chrono::steady_clock::now();
        const bool late = step.seconds > 0
                              ? std::chrono::steady_clock::now() - m_stepStart > std::chrono::duration<double>(step.seconds)
                              : m_inStep > step.limit;
        if (late) {
            failure = step.name + ": not over within " +
                      (step.seconds > 0 ? std::to_string(static_cast<int>(step.seconds)) + " s" : std::to_string(step.limit) + " frames") +
                      (!m_acted ? " (never ready)" : m_acts == 1 ? " (played once)" : " (played " + std::to_string(m_acts) + " times)") + "; " + ScreenNow();
            Picture("failed " + step.name);
            return;
        }
        if (!m_acted) {
            if (!step.ready()) {
                m_readySince = 0;
                return;
            }
            if (++m_readySince < kSettle) return;
            if (step.picture) Picture(step.name);
            m_acted = true;
            m_sinceAct = 0;
            m_acts = 1;
            step.act();
            return;
        }
        // A tap that did not take (a button still locked by its screen's animation) is tapped
        // again, as a player would.
        if (!step.done() && step.retap && ++m_sinceAct > kRetap) {
            m_sinceAct = 0;
            ++m_acts;
            step.act();
            return;
        }
        if (step.done()) {
            if (std::getenv("PLAY_TRACE")) std::printf("%s: over after %d of %d frames\n", step.name.c_str(), m_inStep, step.limit);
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
            failure = "no button to tap in step " + m_steps[m_index].name + "; " + ScreenNow();
            return;
        }
        const engine::CCSize size = node->getContentSize();
        TapAt(node, engine::CCPoint(size.width / 2, size.height / 2));
    }
    // A tap at a point of the node (in its own space): a touch area's rectangle is centred on
    // its origin.
    void TapAt(engine::CCNode* node, const engine::CCPoint& local) {
        if (node == nullptr) {
            failure = "no button to tap in step " + m_steps[m_index].name + "; " + ScreenNow();
            return;
        }
        const engine::CCPoint world = node->convertToWorldSpace(local);
        const engine::CCSize design = engine::CCDirector::sharedDirector()->getWinSize();
        m_tapAt = engine::CCPoint(world.x * m_windowWidth / design.width, (design.height - world.y) * m_windowHeight / design.height);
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
    // Frames the application has run.
    int Frame() const { return m_frame; }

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
        const int number = ++m_pictureCount;
        std::string file = (number < 10 ? "0" : "") + std::to_string(number) + "-" + name;
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
        engine::CCApplication::sharedApplication()->captureNextFrame(m_pictures + "/" + file + ".png");
    }
    void Quit() {
        if (!m_quitting) engine::CCApplication::sharedApplication()->requestQuit();
        m_quitting = true;
    }

    std::vector<Step> m_steps;
    std::function<void()> m_watch;
    size_t m_index = 0;
    int m_frame = 0;
    int m_inStep = 0;
    std::chrono::steady_clock::time_point m_stepStart;
    int m_readySince = 0;
    bool m_acted = false;
    bool m_quitting = false;
    int m_afterFailure = 0;
    int m_upAt = -1;
    int m_sinceAct = 0;
    int m_acts = 0;  // times the step's act was played
    int m_pictureCount = 0;
    engine::CCPoint m_tapAt;
    LevelBot* m_bot = nullptr;
    std::string m_pictures;
    int m_windowWidth = kWindowWidth, m_windowHeight = kWindowHeight;
};

class PlayThrough : public testsupport::GameWorldTest {
protected:
    PlayThrough() : GameWorldTest(5) {}
    void SetUp() override {
        GameWorldTest::SetUp();
        std::filesystem::remove_all(m_pictures);  // no picture of an earlier run stays
        std::filesystem::create_directories(m_pictures);
    }

    // Runs the game until the player's steps are over (or `frames`); `shop` opens the shop first
    // instead of the menu.
    void Run(Player* player, int frames, bool shop = false) {
        app::StartupServices services;
        app::AppDelegate application(services);
        application.SetStartShop(shop);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.frames = frames;
        options.windowWidth = m_windowWidth;
        options.windowHeight = m_windowHeight;
        player->SetWindow(m_windowWidth, m_windowHeight);
        application.setRunOptions(options);
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(player, 1000, false);
        application.run();
        scheduler->unscheduleUpdateForTarget(player);
        player->StopBot();
    }
    // What a quit leaves behind before the next launch from the same data folder; the pictures
    // of the next launch go to their own folder.
    std::string Relaunch(const std::string& name) {
        game::LevelSession::Instance().LeaveLevel();
        game::ShopScene::DestroyInstance();
        engine::CCDirector::sharedDirector()->resetForTesting();
        const std::string pictures = m_pictures + "/" + name;
        std::filesystem::create_directories(pictures);
        return pictures;
    }
    // A second launch from the same data folder, run until the menu scene shows.
    void RelaunchToMenu(const std::string& name) {
        auto* again = new Player(Relaunch(name));
        again->Add({"menu after the logo and splash", [] { return RunningAs<game::MenuScene>() != nullptr; }, [] {},
                    [] { return true; }});
        Run(again, 60 * 30);
        EXPECT_TRUE(again->failure.empty()) << again->failure;
        again->release();
    }

    // The window of the next Run (a test may choose another before it).
    int m_windowWidth = kWindowWidth, m_windowHeight = kWindowHeight;
    // Each test's pictures in a folder of its own (the tests run side by side).
    const std::string m_pictures = std::string(QUILL_BUILD_DIR) + "/playthrough/" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

// The steps from a first launch to the tutorial's first lesson.
inline void AddLaunchSteps(Player* player, bool* sawLoader) {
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
                 [] { return InLevel() && game::GameController::Instance().GetTutorial().IsRunning(); }});
}

// The main menu's page while the menu scene runs, else null.
inline game::MainMenu* MainPage() {
    auto* scene = RunningAs<game::MenuScene>();
    return scene != nullptr ? dynamic_cast<game::MainMenu*>(scene->GetCurrentPage()) : nullptr;
}

inline game::ShopMenu* ShopPage() {
    auto* shop = RunningAs<game::ShopScene>();
    return shop != nullptr ? dynamic_cast<game::ShopMenu*>(shop->GetCurrentPage()) : nullptr;
}

constexpr int kFirstHelmetItem = 100;  // the first helmet of the ladder: 250 crystals, from level 1

inline game::ShopCategory* OutfitTab() {
    game::ShopMenu* page = ShopPage();
    return page != nullptr ? page->GetCategory(game::ShopCategoryInventory) : nullptr;
}

// The first helmet's row on the outfit tab, or null.
inline game::ShopNodeOutfit* HelmetRow() {
    game::ShopCategory* tab = OutfitTab();
    game::ShopSubcategoryTab* helmets = tab != nullptr ? tab->FindTab(game::SubcategoryHelmets) : nullptr;
    if (helmets == nullptr) return nullptr;
    for (const auto& item : helmets->list->GetItems())
        if (auto* row = dynamic_cast<game::ShopNodeOutfit*>(item.node); row != nullptr && row->GetItem().id == kFirstHelmetItem)
            return row;
    return nullptr;
}

// The steps from the shop's first visit (its tutorial) to the first helmet bought.
inline void AddHelmetPurchaseSteps(Player* player) {
    player->Add({"the shop's first visit: its tutorial",
                 [] { return ShopPage() != nullptr && game::GameSettings::Instance().GetShopTutorial(); },
                 [=] { player->Tap(ShopPage()->GetTutorialFrame()->GetAcceptButton()); },
                 [] { return !game::GameSettings::Instance().GetShopTutorial(); }});
    player->Add({"the outfit tab", [] { return OutfitTab() != nullptr; }, [=] { player->Tap(OutfitTab()); },
                 [] { return ShopPage()->GetCurrentCategory() == OutfitTab(); }});
    player->Add({"the helmets", [] { return OutfitTab() != nullptr; },
                 [=] { player->Tap(OutfitTab()->FindTab(game::SubcategoryHelmets)->toggle); },
                 [] {
                     game::ShopSubcategoryTab* tab = OutfitTab()->GetCurrentTab();
                     return tab != nullptr && tab->subcategory == game::SubcategoryHelmets;
                 }});
    player->Add({"buy the first helmet", [] { return HelmetRow() != nullptr && HelmetRow()->GetBuyButton()->isVisible(); },
                 [=] { player->Tap(HelmetRow()->GetBuyButton()); }, [] { return HelmetRow()->IsOwned(); }});
}

}  // namespace playthrough
