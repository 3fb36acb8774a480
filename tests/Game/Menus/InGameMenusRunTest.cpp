// The in-game menus of headless runs driven by input scripts: the survival pause menu opened by
// the pause button and the back key and closed by its resume button and the back key; a death
// that offers the revive and then opens the end-of-run menu, whose quest list pays out the quest
// completed during the run, and a quest skipped for crystals; restart.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Game/Assets/LabelSprite.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/QuestList.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MessageBox.h"
#include "InLevelRun.h"

using namespace inlevel;

namespace {

// Buttons of the survival menu in its two roles (design points of the 568 x 320 screen).
constexpr float kCentreX = 284.f, kCentreY = 160.f;
// Gives (434, 50) for resume and (439, 50) for the restart of a finished run, so the two taps land
// almost on the same spot. Which button takes the tap depends on which is visible in that role,
// and the tests check that visibility as well as the position.
constexpr float kResumeX = kCentreX + 150, kButtonY = kCentreY - 110;
constexpr float kRestartFinishedX = kCentreX + 100 + 55;

class MenusRun : public InLevelRun {};

// Looks only at the direct children of the running scene and returns the first message box among
// them, or null when there is no scene, no children or no box. The tests poll it from their
// per-frame callbacks, so null is the normal answer while no question is open.
game::MessageBox* OpenMessageBox() {
    engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getChildren() == nullptr) return nullptr;
    for (engine::CCObject* child : *scene->getChildren())
        if (auto* box = dynamic_cast<game::MessageBox*>(child)) return box;
    return nullptr;
}

TEST_F(MenusRun, ThePauseMenuOpensByButtonOrBackKeyAndClosesByResumeOrBackKey) {
    Script script;
    // The four inputs are 60 frames apart and each result is read 50 frames after its input (300
    // is read at 350, 480 at 530), so the menu has time to open or close before the look and
    // before the next input.
    script.Tap(300, kPauseX, kPauseY);
    script.Tap(360, kResumeX, kButtonY + 1);
    script.Back(420);
    script.Back(480);
    std::map<int, bool> shown;
    std::optional<std::string> title;
    ASSERT_EQ(Run(script, 540,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (frame == 350 || frame == 410 || frame == 470 || frame == 530) {
                          // True needs both the visible menu and the paused game. When the menu is
                          // hidden, the check below also demands that the game runs again.
                          shown[frame] = level->GetMenus().IsMenuShown() && game::GameController::Instance().IsPaused();
                          if (!level->GetMenus().IsMenuShown()) {
                              EXPECT_FALSE(game::GameController::Instance().IsPaused());
                          }
                      }
                      if (frame == 350) {
                          auto* menu = dynamic_cast<game::SurvivalInGameMenuLayer*>(level->GetMenus().GetInGameMenu());
                          // A failed ASSERT leaves only this callback, not the test. The run goes
                          // on to its last frame, and the title then stays unset.
                          ASSERT_NE(menu, nullptr);
                          title = menu->GetTitle()->getString();
                          EXPECT_TRUE(menu->GetResumeButton()->isVisible());
                          EXPECT_FALSE(menu->GetVideoButton()->isVisible());
                          EXPECT_EQ(menu->GetSkipButton(), nullptr);
                          // The resume button where the script taps it.
                          const engine::CCRect box = menu->GetResumeButton()->boundingBox();
                          // Ties the tap constants to the real layout: if the button moves, this
                          // fails at frame 350, before the tap at 360 misses it.
                          EXPECT_TRUE(box.containsPoint(engine::CCPoint(kResumeX, kButtonY + 1)));
                      }
                  }),
              0);
    // If frame 350 was never looked at, the title is still unset and the empty fallback fails
    // here. A frame missing from the map likewise reads as false.
    EXPECT_EQ(title.value_or(""), "Paused");
    EXPECT_TRUE(shown[350]) << "the pause button opens the menu";
    EXPECT_FALSE(shown[410]) << "resume closes it";
    EXPECT_TRUE(shown[470]) << "the back key opens it";
    EXPECT_FALSE(shown[530]) << "and closes it";
}

// The steps depend on each other: a quest is completed at frame 250, the hero is killed at 300,
// the revive offer is left unanswered until it lapses, the finished menu pays and replaces the
// quest, and the tap at 1000 restarts. The frames of the offer and of the menu are recorded as
// they happen, not fixed in advance.
TEST_F(MenusRun, ADeathOffersTheReviveThenTheEndOfRunMenuPaysTheQuestAndRestartStartsANewRun) {
    constexpr int kQuestDone = 250, kKilled = 300;
    Script script;
    // The menu is examined 60 frames after it appears, and that look must come before this tap
    // changes the level. A menu appearing at frame 700 is examined at 760; one appearing after
    // about 940 would be too late.
    script.Tap(1000, kRestartFinishedX, kButtonY);  // once the quest's row has been replaced
    // Declared outside the callback because the hero is handed its address; it has to outlive the
    // frame of the blow, and here it lasts for the whole run.
    game::herotest::TestAttacker attacker;
    game::LevelBase* firstLevel = nullptr;
    game::Quest quest;
    int offered = 0, menuFrame = 0, balanceAtMenu = 0, balanceAfter = 0;
    std::string title;
    bool questStillActive = true, newRun = false, restartVisible = false;
    ASSERT_EQ(Run(script, 1060,
                  [&](int frame) {
                      // Asked of the session directly and compared before the null check on
                      // Level(), so a change of level is noticed even in frames where Level()
                      // gives nothing. The first level's pointer is only compared once a new run
                      // may have begun, not dereferenced.
                      game::LevelBase* current = game::LevelSession::Instance().GetCurrentLevel();
                      if (firstLevel != nullptr && current != firstLevel) newRun = true;
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      game::Character* hero = game::GameController::Instance().GetHero();
                      game::GameQuests& quests = game::GameQuests::Instance();
                      if (firstLevel == nullptr) {
                          firstLevel = level;
                          // Done once, in the first frame with a level, so that an active quest
                          // exists when frame 250 takes one.
                          quests.FillSlots(0, 0, game::QuestInvalid);
                      }
                      // After the restart nothing below may touch the new run, or its values would
                      // overwrite those taken from the finished one.
                      if (level != firstLevel) return;
                      if (frame == kQuestDone) {
                          ASSERT_FALSE(quests.GetActive().Entries().empty());
                          // A copy, because this quest is expected to leave the active set at the
                          // end of the run while its id and reward are still needed for the final
                          // checks.
                          quest = quests.GetActive().Entries().begin()->second;
                          // Progress equal to the threshold is already enough to complete the
                          // quest, as the next line confirms.
                          quests.Set(quest.id, static_cast<float>(quest.threshold));
                          ASSERT_TRUE(quests.GetActive().Get(quest.id, game::Quest()).completed);
                      }
                      if (frame == kKilled && hero != nullptr) {
                          // Added before the blow, since the offer depends on the balance at
                          // death. The amount does not disturb the reward check, which compares
                          // two balances taken later.
                          game::Inventory::Instance().Add(game::ProductCrystals, 1000);  // enough for the revive
                          // Ten times the health he has left, so the blow still kills if part of
                          // the damage is taken off.
                          attacker.damage = 10 * game::RunStatistics::Instance().GetHealth();
                          auto blow = std::make_shared<game::AttackData>();
                          blow->target = hero;
                          // The blow only borrows the zone: the hero's own list keeps owning it,
                          // so the raw pointer is good as long as that list holds the zone.
                          for (const auto& z : hero->GetTargetZones())
                              if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
                          hero->OnAttacked(&attacker, blow);
                      }
                      if (offered == 0 && OpenMessageBox() != nullptr) offered = frame;
                      if (menuFrame == 0 && level->GetMenus().IsMenuShown()) {
                          menuFrame = frame;
                          // Read in the very first frame the menu is shown, before the quest is
                          // paid. The payment is then the whole difference to the balance read 60
                          // frames later.
                          balanceAtMenu = game::Inventory::Instance().GetCount(game::ProductCrystals);
                          EXPECT_TRUE(level->GetMenus().IsLevelFinished());
                      }
                      if (menuFrame != 0 && frame == menuFrame + 60) {
                          balanceAfter = game::Inventory::Instance().GetCount(game::ProductCrystals);
                          questStillActive = game::GameQuests::Instance().GetActive().Contains(quest.id);
                          auto* menu = dynamic_cast<game::SurvivalInGameMenuLayer*>(level->GetMenus().GetInGameMenu());
                          ASSERT_NE(menu, nullptr);
                          title = menu->GetTitle()->getString();
                          EXPECT_FALSE(menu->GetResumeButton()->isVisible());
                          restartVisible = menu->GetRestartButton()->isVisible() &&
                                           menu->GetRestartButton()->boundingBox().containsPoint(
                                               engine::CCPoint(kRestartFinishedX, kButtonY));
                          // The label must have arrived at the real balance by now, with the
                          // reward included.
                          EXPECT_EQ(menu->GetBalanceLabel()->GetText(), std::to_string(balanceAfter));
                      }
                  }),
              0);
    // Both frame numbers start at 0, so an offer or a menu that never came fails here, as does one
    // that came in the wrong order.
    ASSERT_GT(offered, kKilled) << "no revive offer";
    ASSERT_GT(menuFrame, offered) << "the declined offer (its countdown ran out) opens the end-of-run menu";
    EXPECT_EQ(title, "Game over");
    EXPECT_EQ(balanceAfter, balanceAtMenu + game::Quest::GetReward(quest)) << "the completed quest is paid";
    EXPECT_FALSE(questStillActive) << "and replaced";
    EXPECT_TRUE(restartVisible);
    EXPECT_TRUE(newRun) << "restart starts a new run (menu at frame " << menuFrame << ")";
}

// A quest skipped at the end of the run: its button (left of its row) asks first, and the price
// is taken and the quest replaced only when the balance holds it; short of it, the player is told.
TEST_F(MenusRun, AQuestIsSkippedForItsPriceAfterTheQuestionAndNotWithoutTheCrystals) {
    // Looks are placed around these inputs: the quests are filled at 100, the pause menu is
    // checked at 160 before the back key at 170, the finished menu at 478, the question at 538 and
    // the outcome at 678.
    constexpr int kPause = 120, kKilled = 240, kSkip = 480, kAnswer = 540, kLook = 680;
    // The skip button of the quest in the lowest row, and the question's accept button.
    constexpr float kSkipX = kCentreX - 157, kSkipY = kCentreY - 59;
    constexpr float kAcceptX = 249.5f, kAcceptY = 143.f;
    struct Case {
        int32_t balance;
        bool skipped;
        const char* question;
    } const cases[] = {{1500, true, "Do you want to skip the quest for 1500 crystals?"},
                       {1499, false, "Not enough crystals."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        Script script;
        script.Tap(kPause, kPauseX, kPauseY);
        script.Back(kPause + 50);
        script.Tap(kSkip, kSkipX, kSkipY);
        // Tapped in both cases. With too few crystals it answers the notice instead of the
        // question, so that box too has to be gone by the last look.
        script.Tap(kAnswer, kAcceptX, kAcceptY);
        game::herotest::TestAttacker attacker;
        game::QuestID lowest = game::QuestInvalid;
        std::string question;
        bool buttonsHiddenWhenPaused = false, buttonWhereTapped = false, acceptWhereTapped = false;
        int32_t balance = -1;
        bool stillActive = true, rowReplaced = false, touchesBack = false;
        ASSERT_EQ(Run(script, kLook,
                      [&](int frame) {
                          game::LevelBase* level = Level();
                          if (level == nullptr) return;
                          auto* menu = dynamic_cast<game::SurvivalInGameMenuLayer*>(level->GetMenus().GetInGameMenu());
                          ASSERT_NE(menu, nullptr);
                          game::GameQuests& quests = game::GameQuests::Instance();
                          game::Character* hero = game::GameController::Instance().GetHero();
                          if (frame == kPause - 20) {
                              quests.FillSlots(0, 0, game::QuestInvalid);
                              // Slot 0 is taken as the lowest row. The id found here is used later
                              // as the tag of the row in the quest list and, with 1000 added, as
                              // the tag of its skip button.
                              for (const auto& [id, quest] : quests.GetActive().Entries())
                                  if (quest.slot == 0) lowest = id;
                          }
                          if (frame == kPause + 40) {  // the pause menu shows no skip buttons
                              // Starts out true only with the menu open and at least one active
                              // quest, so the check cannot pass on an empty list. A button that
                              // does not exist counts as hidden.
                              buttonsHiddenWhenPaused = level->GetMenus().IsMenuShown() && !quests.GetActive().Entries().empty();
                              for (const auto& [id, quest] : quests.GetActive().Entries())
                                  if (engine::CCNode* b = menu->GetButtonMenu()->getChildByTag(id + 1000))
                                      buttonsHiddenWhenPaused = buttonsHiddenWhenPaused && !b->isVisible();
                          }
                          if (frame == kKilled && hero != nullptr) {
                              game::Inventory& inventory = game::Inventory::Instance();
                              // Removing the whole count brings the balance to exactly 0, whatever
                              // the run has collected so far.
                              inventory.Remove(game::ProductCrystals, inventory.GetCount(game::ProductCrystals));
                              attacker.damage = 10 * game::RunStatistics::Instance().GetHealth();
                              auto blow = std::make_shared<game::AttackData>();
                              blow->target = hero;
                              for (const auto& z : hero->GetTargetZones())
                                  if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
                              hero->OnAttacked(&attacker, blow);  // nothing to pay a revive with: the run ends
                          }
                          if (frame == kSkip - 2) {
                              ASSERT_TRUE(level->GetMenus().IsMenuShown() && level->GetMenus().IsLevelFinished());
                              game::Inventory& inventory = game::Inventory::Instance();
                              inventory.Remove(game::ProductCrystals, inventory.GetCount(game::ProductCrystals));
                              // The case's balance is set only now, with the run finished. Given
                              // before the death it could have brought up the revive offer, and
                              // crystals gained in between would blur the difference between 1499
                              // and 1500.
                              inventory.Add(game::ProductCrystals, c.balance);
                              engine::CCNode* skip = menu->GetButtonMenu()->getChildByTag(lowest + 1000);
                              buttonWhereTapped = skip != nullptr && skip->isVisible() &&
                                                  skip->boundingBox().containsPoint(engine::CCPoint(kSkipX, kSkipY));
                              // Drawn over its row, not hidden under it.
                              buttonWhereTapped = buttonWhereTapped &&
                                                  menu->GetQuestList()->getZOrder() < menu->GetButtonMenu()->getZOrder();
                          }
                          if (frame == kAnswer - 2) {
                              if (game::MessageBox* box = OpenMessageBox()) {
                                  question = box->GetText();
                                  engine::CCMenuItem* accept = box->GetAcceptButton();
                                  // The button's position is relative to its parent, while the
                                  // script taps in screen coordinates, so it is converted before
                                  // the comparison. A distance under 20 across and 10 up or down
                                  // counts as a hit.
                                  const engine::CCPoint at = accept->getParent()->convertToWorldSpace(accept->getPosition());
                                  acceptWhereTapped = std::abs(at.x - kAcceptX) < 20 && std::abs(at.y - kAcceptY) < 10;
                              }
                          }
                          if (frame == kLook - 2) {
                              balance = game::Inventory::Instance().GetCount(game::ProductCrystals);
                              stillActive = quests.GetActive().Contains(lowest);
                              // The row carries the quest's id as its tag, so its absence shows
                              // that the list on screen was rebuilt and not just the set of active
                              // quests.
                              rowReplaced = menu->GetQuestList()->getChildByTag(lowest) == nullptr;
                              // Both are needed: the menu accepts touches again and no popup still
                              // claims them.
                              touchesBack = menu->GetButtonMenu()->touchFlag && !game::PopupWindow::IsBusy();
                          }
                      }),
                  0);
        // Without a quest in slot 0 the later checks would compare against an invalid id, so the
        // test stops here.
        ASSERT_NE(lowest, game::QuestInvalid);
        EXPECT_TRUE(buttonsHiddenWhenPaused);
        EXPECT_TRUE(buttonWhereTapped);
        EXPECT_EQ(question, c.question);
        EXPECT_TRUE(acceptWhereTapped);
        EXPECT_EQ(balance, c.skipped ? c.balance - 1500 : c.balance);
        EXPECT_EQ(stillActive, !c.skipped);
        EXPECT_EQ(rowReplaced, c.skipped);
        EXPECT_TRUE(touchesBack) << "the list takes touches again";
        // Both cases run inside one test, and the fixture's TearDown comes only after the second.
        // The level, the director and the popups' shared busy state are therefore cleared by hand,
        // so the next run does not start with what this one left behind.
        game::LevelSession::Instance().LeaveLevel();
        engine::CCDirector::sharedDirector()->resetForTesting();
        game::PopupWindow::ResetBusyForTesting();
    }
}

}  // namespace
