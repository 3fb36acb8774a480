// The running level's menus: the pause menu and the end-of-run menu sliding over the paused run,
// the character screen, the back key, the revive offer at the end of a run and the end of the
// tutorial, on a survival level of the fixture bundle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterEvents.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/CharacterLayer.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Shop/ShopScene.h"
#include "Game/UI/BaseMenuPage.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "LevelFixture.h"

using namespace game;

namespace {

// Stands in for a state of the hero: records the events offered to it and lets him go anywhere.
class RecordingState : public CharacterFSMState {
public:
    // The log is borrowed, not owned: it has to outlive the state, and several states may write to
    // the same one.
    RecordingState(CharacterStateId id, std::vector<CharacterEvents>* log) : CharacterFSMState(id), m_log(log) {}
    bool SetEvent(CharacterEvents event) override {
        m_log->push_back(event);
        return true;
    }
    bool CanChangeTo(CharacterStateId) override { return true; }

private:
    std::vector<CharacterEvents>* m_log;
};

// Replaces the level's enemies for the menus. Only the reset to idle is counted, because that is
// the call a granted revive makes and a refused one must not.
class CountingEnemies : public IEnemyQueries {
public:
    bool IsAnyInRange(CharacterBase*) override { return false; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
    void ResetAllToIdle() override { ++resets; }
    int resets = 0;
};

class LevelMenusTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        TilesetRegistry::Instance().Clear();
        LevelSegmentStreamer::Instance().LoadTilesets({{"release", {1, 2, 3}, {"E001"}}});
        GameController::Instance().SetMode(GameController::kModeSurvival);
        // The busy flag is static and outlives a test, so one that ended in the middle of a slide
        // would leave the next unable to start from a known state.
        PopupWindow::ResetBusyForTesting();
        TextManager::Instance().SetLanguage(lang::English);
        RunStatistics::Instance().Reset(false);
        // Installed before any level starts, so the menus reach the counter from the first call
        // on.
        IEnemyQueries::SetInstance(&m_enemies);
        // The control setting is shared by the whole process; TearDown puts this value back after
        // the tutorial test has changed it.
        m_buttonControl = GameSettings::Instance().GetButtonControl();
    }
    void TearDown() override {
        // The level goes first and gets a frame to leave the stage while the enemy counter is
        // still installed. The counter is a member of the fixture, so its pointer must be
        // withdrawn before the fixture dies.
        LevelSession::Instance().LeaveLevel();
        step();
        IEnemyQueries::SetInstance(nullptr);
        GameSettings::Instance().SetButtonControl(m_buttonControl);
        // Hands the cache null for each registered path. This has to come before Clear, which
        // empties the list the loop reads.
        for (const std::string& path : TilesetRegistry::Instance().GetRegistered()) TileMap::AddToCache(path, nullptr);
        TilesetRegistry::Instance().Clear();
        while (GameController::Instance().GetPauseCounter() > 0) GameController::Instance().Resume();
        GameController::Instance().SetMode(GameController::kModeSurvival);
        TimeScale::Instance().Reset();
        PopupWindow::ResetBusyForTesting();
        LevelTest::TearDown();
    }

    // Starts a forest run and steps until its scene is the running one, for at most 120 frames.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value;
    // callers therefore test the result for null themselves.
    LevelBase* StartLevel(int flags = LevelSession::kFlagContinued) {
        EXPECT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, flags));
        LevelBase* level = LevelSession::Instance().GetCurrentLevel();
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        EXPECT_EQ(director()->getRunningScene(), level);
        return level;
    }
    // Counts each step as a 60th of a second, so 0.5 is about 30 frames. Rounding in the float sum
    // can add one frame, so tests should not depend on the exact number.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) step();
    }
    // Long enough for any slide of the menu, the character screen or a popup to end.
    void Settle() { Seconds(1.0f); }
    // Sets the balance to an absolute amount by taking out all there is first; whatever an earlier
    // case left does not add up.
    static void SetCrystals(int32_t amount) {
        Inventory& inventory = Inventory::Instance();
        inventory.Remove(ProductCrystals, inventory.GetCount(ProductCrystals));
        inventory.Add(ProductCrystals, amount);
    }
    // Revives already granted in this run, each paid for.
    static void Resurrections(int count) {
        // The cost is read again in each round because every revive raises it: the first needs
        // 500, the second 2000. Paying uses up the exact balance, so callers set the crystals
        // afterwards.
        for (int i = 0; i < count; ++i) {
            SetCrystals(RunStatistics::Instance().GetResurrectionCost());
            RunStatistics::Instance().Resurrect();
        }
    }
    // Null both when no popup is open and when the open one is of another type.
    static MessageBox* Offer(LevelBase* level) { return dynamic_cast<MessageBox*>(level->GetCurrentPopup()); }
    // Asks whether the menu is on the stage, which stays true while it slides out. IsMenuShown
    // turns false as soon as the closing starts.
    static bool MenuIn(LevelBase* level) { return level->GetMenus().GetInGameMenu()->getParent() == level; }
    static float ScreenHeight() { return engine::CCDirector::sharedDirector()->getWinSize().height; }
    // Game over with enough crystals: the offer is open and its show animation over.
    MessageBox* OpenOffer(LevelBase* level) {
        // The balance is exactly the price, the least that brings up the offer; one crystal less
        // opens the end-of-run menu instead.
        SetCrystals(RunStatistics::Instance().GetResurrectionCost());
        level->GetMenus().OnGameOver();
        Seconds(0.5f);
        return Offer(level);
    }

    CountingEnemies m_enemies;
    bool m_buttonControl = false;
};

TEST_F(LevelMenusTest, ThePauseMenuSlidesInOverThePausedRunAndOutAgain) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    InGameMenuLayer* menu = level->GetMenus().GetInGameMenu();
    ASSERT_NE(menu, nullptr);
    // Games played are kept across tests, so the checks compare with this starting value and not
    // with a fixed number.
    const int games = CharacterData::Instance().GetGames();

    level->OnBackKey();  // playing: the pause menu
    EXPECT_EQ(menu->getParent(), level);
    EXPECT_EQ(menu->getZOrder(), LevelMenus::kMenuZ);
    // It starts one screen height below its resting place at 0, and y grows upwards, so it slides
    // in from the bottom.
    EXPECT_FLOAT_EQ(menu->getPosition().y, -ScreenHeight());
    EXPECT_TRUE(level->GetMenus().IsMenuShown());
    EXPECT_FALSE(level->GetMenus().IsLevelFinished());
    EXPECT_EQ(menu->GetShownCount(), 1);
    EXPECT_FALSE(menu->IsLevelFinished());
    // The pause has separate parts that must go together: the HUD, the controller's counter and
    // the time scale. The menu still moves while the time scale is paused, as the position after
    // Settle shows.
    EXPECT_TRUE(level->GetLayers().GetHud()->IsPaused());
    EXPECT_TRUE(GameController::Instance().IsPaused());
    EXPECT_TRUE(TimeScale::Instance().IsPaused());
    EXPECT_TRUE(PopupWindow::IsBusy());
    Settle();
    EXPECT_FLOAT_EQ(menu->getPosition().y, 0.f);
    EXPECT_FALSE(PopupWindow::IsBusy());
    EXPECT_EQ(CharacterData::Instance().GetGames(), games);  // a pause is not the end of a run

    // A second pause request while the menu is in changes nothing.
    level->GetMenus().ShowMenu(false);
    EXPECT_EQ(menu->GetShownCount(), 1);

    // The shown state and the HUD change at once, but the counter and the busy flag hold until the
    // slide ends, so the run does not move on behind a menu that is still visible.
    level->OnBackKey();  // the pause menu: back to the run
    EXPECT_FALSE(level->GetMenus().IsMenuShown());
    EXPECT_FALSE(level->GetLayers().GetHud()->IsPaused());
    EXPECT_TRUE(PopupWindow::IsBusy());
    EXPECT_TRUE(GameController::Instance().IsPaused());  // until the menu is out
    level->GetMenus().HideMenu();  // a second close while it slides out resumes nothing twice
    Settle();
    EXPECT_EQ(menu->getParent(), nullptr);
    // Exactly 0 shows that each pause was matched by one resume; a resume missed by the close
    // would leave it above.
    EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
    EXPECT_FALSE(TimeScale::Instance().IsPaused());
    EXPECT_FALSE(PopupWindow::IsBusy());

    // And the run can be paused again.
    level->OnBackKey();
    Settle();
    EXPECT_TRUE(MenuIn(level));
    EXPECT_EQ(menu->GetShownCount(), 2);
}

TEST_F(LevelMenusTest, TheEndOfRunMenuAppliesTheRunOnceAndTheBackKeyLeavesForTheMenu) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    InGameMenuLayer* menu = level->GetMenus().GetInGameMenu();
    const int games = CharacterData::Instance().GetGames();
    level->GetMenus().ShowMenu(true);
    // The second call stands for a repeated end of the run. It must neither count another game nor
    // show the menu again.
    level->GetMenus().ShowMenu(true);
    EXPECT_EQ(CharacterData::Instance().GetGames(), games + 1);
    EXPECT_EQ(menu->GetShownCount(), 1);
    EXPECT_TRUE(menu->IsLevelFinished());
    EXPECT_TRUE(level->GetMenus().IsLevelFinished());
    Settle();
    EXPECT_FLOAT_EQ(menu->getPosition().y, 0.f);
    EXPECT_TRUE(GameController::Instance().IsPaused());

    // On the end-of-run menu the back key does not resume but leaves the level. The session
    // forgets the level at once, while the menu scene takes some frames to become the running one,
    // hence the loop below.
    level->OnBackKey();
    EXPECT_EQ(LevelSession::Instance().GetCurrentLevel(), nullptr);
    bool menuScene = false;
    for (int i = 0; i < 120 && !menuScene; ++i) {
        step();
        menuScene = dynamic_cast<MenuScene*>(director()->getRunningScene()) != nullptr;
    }
    EXPECT_TRUE(menuScene);
}

TEST_F(LevelMenusTest, TheBackKeyClosesAnOpenPopupFirstAndTheCharacterScreenBeforeTheMenu) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    InGameMenuLayer* menu = level->GetMenus().GetInGameMenu();
    level->GetMenus().ShowMenu(false);
    Settle();

    // The character screen trades places with the pause menu: one slides in as the other slides
    // down. The menu still counts as shown underneath, and the run stays paused.
    level->GetMenus().ShowCharacterLayer();
    CharacterLayer* screen = level->GetMenus().GetCharacterLayer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), level);
    EXPECT_EQ(screen->getZOrder(), LevelMenus::kCharacterLayerZ);
    EXPECT_EQ(screen->GetRefreshCount(), 1);
    EXPECT_TRUE(level->GetMenus().IsCharacterLayerShown());
    EXPECT_TRUE(PopupWindow::IsBusy());
    Settle();
    EXPECT_FLOAT_EQ(screen->getPosition().y, 0.f);
    EXPECT_NEAR(menu->getPosition().y, -ScreenHeight(), 1.f);  // the ease-in stops a hair short
    EXPECT_FALSE(PopupWindow::IsBusy());

    // A popup over the character screen: the back key only closes it.
    MessageBox* box = MessageBox::create("?", MessageBox::kTypeAcceptReject, 1.f);
    ASSERT_TRUE(PopupWindow::Open(box));
    Seconds(0.5f);
    // One press does one thing, from the top down: first the popup, then the character screen,
    // then the pause menu, and only with none of them open does it pause the run.
    level->OnBackKey();
    EXPECT_EQ(level->GetCurrentPopup(), nullptr);
    EXPECT_TRUE(level->GetMenus().IsCharacterLayerShown());
    Settle();

    level->OnBackKey();  // the character screen goes, the pause menu comes back
    EXPECT_FALSE(level->GetMenus().IsCharacterLayerShown());
    EXPECT_TRUE(level->GetMenus().IsMenuShown());
    Settle();
    EXPECT_FLOAT_EQ(menu->getPosition().y, 0.f);
    EXPECT_NEAR(screen->getPosition().y, -ScreenHeight(), 1.f);
    EXPECT_FALSE(PopupWindow::IsBusy());

    // The screen is made once and refreshed every time it is shown.
    level->GetMenus().ShowCharacterLayer();
    EXPECT_EQ(level->GetMenus().GetCharacterLayer(), screen);
    EXPECT_EQ(screen->GetRefreshCount(), 2);
    Settle();
    // Closing it directly has the same effect as the back key above: the pause menu returns and
    // takes the next press.
    level->GetMenus().HideCharacterLayer();
    Settle();

    level->OnBackKey();  // the pause menu: the run goes on
    Settle();
    EXPECT_FALSE(MenuIn(level));
    // The popup, the two visits to the character screen and the menu have all come and gone, and
    // no pause is left over.
    EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
}

// The prices in the table fit 500 times the square of the revive's number: 500 for the first, 2000
// for the second, 50000 for the tenth. After ten revives none is offered, even with the full price
// in hand.
TEST_F(LevelMenusTest, GameOverOffersARevivePricedByTheRevivesSoFarOrEndsTheRun) {
    struct Case {
        const char* name;
        int resurrections;
        int32_t crystalsShort;  // below the cost
        bool adventure;
        const char* cost;  // in the offer's text; null: the end-of-run menu opens at once
    } cases[] = {
        {"first", 0, 0, false, "500"},
        {"second", 1, 0, false, "2000"},
        {"tenth", 9, 0, false, "50000"},
        {"after ten", 10, 0, false, nullptr},
        {"one crystal short", 0, 1, false, nullptr},
        {"adventure", 0, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBase* level = StartLevel();
        ASSERT_NE(level, nullptr);
        // Clears the revives of the previous case; the ones this case needs are then granted
        // through the normal paid way, so the price follows from them.
        RunStatistics::Instance().Reset(false);
        Resurrections(c.resurrections);
        SetCrystals(RunStatistics::Instance().GetResurrectionCost() - c.crystalsShort);
        // Switched only now, after the level has started as a survival level, so the mode is the
        // one thing that differs from the first case.
        if (c.adventure) GameController::Instance().SetMode(GameController::kModeAdventure);
        const int32_t balance = Inventory::Instance().GetCount(ProductCrystals);

        level->GetMenus().OnGameOver();
        // No frame has passed: the offer or the menu must be there as soon as the game over
        // returns.
        MessageBox* offer = Offer(level);
        if (c.cost == nullptr) {
            EXPECT_EQ(offer, nullptr);
            EXPECT_TRUE(MenuIn(level));
            EXPECT_TRUE(level->GetMenus().IsLevelFinished());
        } else {
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->GetText(), std::string("Sacrifice ") + c.cost + " Give crystals to the gods for resurrection?");
            EXPECT_EQ(offer->GetType(), MessageBox::kTypeAcceptReject);
            EXPECT_FLOAT_EQ(offer->GetCountdownLeft(), 5.f);
            EXPECT_FALSE(MenuIn(level));
            EXPECT_TRUE(GameController::Instance().IsPaused());  // the offer pauses the run
        }
        EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), balance);  // nothing paid yet
        // TearDown runs once for the whole test, so each case cleans up for itself. The mode goes
        // back before the next survival run starts.
        GameController::Instance().SetMode(GameController::kModeSurvival);
        LevelSession::Instance().LeaveLevel();
        step();
        while (GameController::Instance().GetPauseCounter() > 0) GameController::Instance().Resume();
        PopupWindow::ResetBusyForTesting();
    }
}

TEST_F(LevelMenusTest, AnOfferNotTakenEndsTheRunWithTheEndOfRunMenu) {
    enum How { Reject, Countdown, BackKey, BalanceFell };
    // Four ways to the same end: the refusal, the time running out, the back key and an acceptance
    // that cannot be paid. The checks after the switch hold for all of them.
    for (How how : {Reject, Countdown, BackKey, BalanceFell}) {
        SCOPED_TRACE(how);
        LevelBase* level = StartLevel();
        ASSERT_NE(level, nullptr);
        RunStatistics::Instance().Reset(false);
        const int games = CharacterData::Instance().GetGames();
        MessageBox* offer = OpenOffer(level);
        ASSERT_NE(offer, nullptr);
        switch (how) {
            case Reject: offer->OnReject(nullptr); break;
            // At most 4.5 of the 5 seconds are gone here, counting the half second in OpenOffer.
            // The two Settle calls below add 2 more, so the offer runs out during them.
            case Countdown: Seconds(4.f); EXPECT_FALSE(MenuIn(level)); break;  // still counting
            case BackKey: level->OnBackKey(); break;
            case BalanceFell:
                // Spent elsewhere while the offer was open: accepting cannot pay.
                SetCrystals(RunStatistics::Instance().GetResurrectionCost() - 1);
                offer->OnAccept(nullptr);
                break;
        }
        // Taken after the answer, so that the amount lowered in BalanceFell is the base. The final
        // balance may exceed it only by the crystals collected in the run, which the end of the
        // run pays out.
        const int32_t balance = Inventory::Instance().GetCount(ProductCrystals);
        Settle();
        Settle();
        EXPECT_EQ(level->GetCurrentPopup(), nullptr);
        EXPECT_TRUE(MenuIn(level));
        EXPECT_TRUE(level->GetMenus().IsLevelFinished());
        EXPECT_EQ(CharacterData::Instance().GetGames(), games + 1);
        EXPECT_EQ(RunStatistics::Instance().GetResurrections(), 0);
        EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), balance + RunStatistics::Instance().GetCrystals());
        EXPECT_TRUE(GameController::Instance().IsPaused());  // the run stays stopped under the menu
        // No revive was granted, so the enemies must not have been sent back to idle.
        EXPECT_EQ(m_enemies.resets, 0);
        LevelSession::Instance().LeaveLevel();
        step();
        while (GameController::Instance().GetPauseCounter() > 0) GameController::Instance().Resume();
        PopupWindow::ResetBusyForTesting();
    }
}

TEST_F(LevelMenusTest, AnAcceptedOfferPaysAndTheRunGoesOn) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    MessageBox* offer = OpenOffer(level);
    ASSERT_NE(offer, nullptr);
    const int games = CharacterData::Instance().GetGames();
    // More than the price, set while the offer is open: 700 less 500 leaves 200, which shows that
    // the price is taken once and from the current balance.
    SetCrystals(700);
    offer->OnAccept(nullptr);
    Settle();
    EXPECT_EQ(level->GetCurrentPopup(), nullptr);
    EXPECT_FALSE(MenuIn(level));
    EXPECT_FALSE(level->GetMenus().IsMenuShown());
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), 200);
    EXPECT_EQ(RunStatistics::Instance().GetResurrections(), 1);
    EXPECT_EQ(RunStatistics::Instance().GetResurrectionCost(), 2000);
    EXPECT_EQ(CharacterData::Instance().GetGames(), games);  // the run is not over
    EXPECT_GE(m_enemies.resets, 1);
    // The offer's pause ends with it, unlike after a refusal, where the end-of-run menu keeps the
    // run stopped.
    EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
}

TEST_F(LevelMenusTest, ARevivedHeroGettingUpIsToldElseHeStartsHisRevival) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    // Kept so that each case can put the level's own hero back after using a hero of its own.
    Character* levelHero = GameController::Instance().GetHero();
    struct Case {
        CharacterStateId lying;
        CharacterStateId after;
        int events;
    } cases[] = {
        {CharStateStandingUp, CharStateStandingUp, 1},  // told, and finishes getting up
        {CharStateRagdoll, CharStateResurrection, 0},
        {CharStateFall, CharStateResurrection, 0},      // fallen into a death zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lying);
        // Declared before the hero so that it is destroyed after him: his states hold a pointer to
        // it.
        std::vector<CharacterEvents> events;
        auto hero = std::make_unique<Character>(nullptr);
        // The recording state is the one he is in when the answer comes. The revival state is the
        // real one, so the change into it runs the game's own code.
        hero->GetStateMachine().AddState(std::make_unique<RecordingState>(c.lying, &events), true);
        hero->GetStateMachine().AddState(HeroStateFactory::Create(CharStateResurrection, hero.get()), false);
        hero->GetStateMachine().AddState(std::make_unique<RecordingState>(CharStateMove, &events), false);
        GameController::Instance().SetHero(hero.get());
        RunStatistics::Instance().Reset(false);
        // The price of a first revive, which the reset above makes this one.
        SetCrystals(500);
        // The answer is given directly, without an open offer: only what it does to the hero
        // matters here.
        level->GetMenus().OnReviveAnswer(MessageBox::kResultAccept);
        EXPECT_EQ(hero->GetCurrentStateId(), c.after);
        // Stops the test on a wrong count, so events[0] below is read only when it exists. Zero
        // also means that the move state, which shares the log, was told nothing.
        ASSERT_EQ(static_cast<int>(events.size()), c.events);
        if (c.events == 1) { EXPECT_EQ(events[0], CharacterEvents::Resurrect); }
        EXPECT_EQ(RunStatistics::Instance().GetResurrections(), 1);
        EXPECT_FALSE(MenuIn(level));
        // The controller must let go of this hero before the end of the loop body destroys him,
        // and so must the scheduler, where the revival may have left callbacks for him.
        GameController::Instance().SetHero(levelHero);
        director()->getScheduler()->unscheduleAllForTarget(hero.get());
    }
}

TEST_F(LevelMenusTest, TheEndOfTheTutorialSetsTheControlsAndLeavesAsItWasOpened) {
    struct Case {
        bool fromMenu;
        int answer;  // 0: closed without one
        bool buttonsBefore;
        bool buttonsAfter;
    } cases[] = {
        {false, EndTutorialPopup::kResultSwipes, true, false},
        {true, EndTutorialPopup::kResultButtons, false, true},
        {true, 0, true, true},
        {false, 0, false, false},
    };
    // The answer and the way in are independent: the answer sets the controls, or leaves them if
    // there is none, and the flag alone decides between the menu and a new run.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromMenu << " " << c.answer);
        const int flags = LevelSession::kFlagContinued | (c.fromMenu ? LevelSession::kFlagTutorialFromMenu : 0);
        LevelBase* level = StartLevel(flags);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->IsReturnToMenu(), c.fromMenu);
        // Each given answer starts from the opposite setting, so the change is visible; the cases
        // without an answer try both settings and expect them kept.
        GameSettings::Instance().SetButtonControl(c.buttonsBefore);
        level->GetMenus().ShowEndTutorialPopup();
        auto* question = dynamic_cast<EndTutorialPopup*>(level->GetCurrentPopup());
        ASSERT_NE(question, nullptr);
        Seconds(0.5f);
        if (c.answer == EndTutorialPopup::kResultSwipes) question->OnSwipes(nullptr);
        else if (c.answer == EndTutorialPopup::kResultButtons) question->OnButtons(nullptr);
        else level->OnBackKey();
        // The level is left some frames after the answer, when the popup has closed. The limit of
        // 30 keeps a level that stays from hanging the test; the checks below then fail.
        for (int i = 0; i < 30 && LevelSession::Instance().GetCurrentLevel() == level; ++i) step();
        EXPECT_EQ(GameSettings::Instance().GetButtonControl(), c.buttonsAfter);
        LevelBase* next = LevelSession::Instance().GetCurrentLevel();
        if (c.fromMenu) {
            // With no current level the session is on its way to the menu; otherwise a new run in
            // the city has already taken the tutorial's place.
            EXPECT_EQ(next, nullptr);
        } else {
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, level);
            EXPECT_EQ(LevelSession::Instance().GetCurrentLevelType(), LevelCity);
            EXPECT_EQ(next->GetZone(), LevelCity);
            EXPECT_FALSE(next->IsTutorial());
            EXPECT_FALSE(next->IsContinuedRun());
        }
        for (int i = 0; i < 120; ++i) {
            // Once the menu has loaded, the next run's pre-run shop shows its page: the player leaves it.
            ShopScene* shop = ShopScene::Current();
            // The null checks come first because the shop may not exist yet or may have no page.
            // It is closed only once it is the running scene with an active page, as a player
            // would do it.
            if (shop != nullptr && director()->getRunningScene() == shop && shop->GetCurrentPage() != nullptr &&
                shop->GetCurrentPage()->IsActive())
                shop->Close();
            step();
        }
        // Each case ends with no level, whether or not the next run got as far as the stage.
        LevelSession::Instance().LeaveLevel();
        step();
        PopupWindow::ResetBusyForTesting();
    }
}

TEST_F(LevelMenusTest, ARestartFromTheEndOfRunMenuRunsAFreshLevel) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    level->GetMenus().ShowMenu(true);
    Settle();
    // The session holds the new level at once, but its scene takes over later, so the wait below
    // compares with the new pointer.
    LevelSession::Instance().Restart();
    // The end-of-run menu has left the game paused and a restart does not slide it out, so the
    // pause is lifted here; the new run must begin with a counter of 0.
    PauseRegistry::Instance().ResumeAll();
    LevelBase* again = LevelSession::Instance().GetCurrentLevel();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, level);
    for (int i = 0; i < 200 && director()->getRunningScene() != again; ++i) step();
    ASSERT_EQ(director()->getRunningScene(), again);
    EXPECT_EQ(GameController::Instance().GetPauseCounter(), 0);
    EXPECT_FALSE(TimeScale::Instance().IsPaused());
    EXPECT_FALSE(again->GetMenus().IsMenuShown());
    // The new level has a menu of its own, made but not on the stage: nothing of the finished
    // run's menu is carried over.
    EXPECT_EQ(again->GetMenus().GetInGameMenu()->getParent(), nullptr);
}

}  // namespace
