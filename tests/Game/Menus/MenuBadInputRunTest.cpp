// The survival in-game menu under awkward input in headless runs: two buttons pressed in the same
// frame, the back key while the menu is still sliding in, and the window losing its focus while
// the end-of-run menu comes in. Nothing runs twice, no menu is left half open, and the level is
// never left paused with no menu over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Desktop/CCApplication.h"
#include "Engine/Desktop/DesktopInput.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "InLevelRun.h"

using namespace inlevel;

namespace {

// The centre of the 568 x 320 design-point screen, from which the buttons' places are measured, y
// up.
constexpr float kCentreX = 284.f, kCentreY = 160.f;
// Fifty points above the bottom edge: Script::Point turns resume's (434, 50) into the frame pixels
// "868 540", as 640 - 50 * 2 = 540.
constexpr float kButtonY = kCentreY - 110;
constexpr float kResumeX = kCentreX + 150, kRestartX = kCentreX + 100, kMenuX = kCentreX + 45;

class MenuBadInputRun : public InLevelRun {};

// Looks only at the direct children of the running scene, so a box nested deeper is not found. A
// node that never had a child may hold no child array at all, hence the second null check.
bool MessageBoxOpen() {
    engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getChildren() == nullptr) return false;
    for (engine::CCObject* child : *scene->getChildren())
        if (dynamic_cast<game::MessageBox*>(child) != nullptr) return true;
    return false;
}

// The level is paused exactly while its menu is shown, and the popup lock is free once nothing
// moves.
void ExpectSettled(game::LevelBase* level, const char* when) {
    // Names the calling moment in any failure below, since several tests share these checks.
    SCOPED_TRACE(when);
    // Compares the two states with each other, so an open menu over a paused level passes as well
    // as a closed one over a running level. Callers that need one of the two must check it
    // themselves.
    EXPECT_EQ(game::GameController::Instance().IsPaused(), level->GetMenus().IsMenuShown());
    EXPECT_EQ(level->GetMenus().GetInGameMenu()->getParent() != nullptr, level->GetMenus().IsMenuShown()) << "no half-open menu";
    EXPECT_FALSE(game::PopupWindow::IsBusy());
}

TEST_F(MenuBadInputRun, TwoButtonsPressedInOneFrameDoOneThing) {
    // The 60 frames between the tap and the double press give the menu time to slide in.
    constexpr int kPause = 200, kBoth = 260;
    Script script;
    script.Tap(kPause, kPauseX, kPauseY);
    // Resume and restart at once, with two fingers.
    script.Line(kBoth, "down 0 " + Script::Point(kResumeX, kButtonY + 1));
    // The same frame number as the line before makes both presses land in frame 260, and the
    // finger ids 0 and 1 keep them two separate touches.
    script.Line(kBoth, "down 1 " + Script::Point(kRestartX, kButtonY));
    script.Line(kBoth + 2, "up 0 " + Script::Point(kResumeX, kButtonY + 1));
    script.Line(kBoth + 2, "up 1 " + Script::Point(kRestartX, kButtonY));
    game::LevelBase* first = nullptr;
    // The level can only be looked at while Run is going, so the callback stores its findings here
    // for the checks that follow.
    bool pausedBefore = false, question = false, sameLevel = true, looked = false;
    ASSERT_EQ(Run(script, kBoth + 80,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      // Frames without the level on the stage are skipped, which is why `looked`
                      // has to prove that the late check ran at all.
                      if (level == nullptr) return;
                      if (first == nullptr) first = level;
                      // Once another level object has been on the stage this stays false, even if
                      // later frames agree.
                      sameLevel = sameLevel && level == first;
                      // Frame 258, just before the presses: without an open menu they would hit no
                      // button and the later checks would prove nothing.
                      if (frame == kBoth - 2) pausedBefore = level->GetMenus().IsMenuShown();
                      // Polled in every frame from 261 on, so a question that opens and closes
                      // again before the last look still counts.
                      if (frame > kBoth) question = question || MessageBoxOpen();
                      if (frame == kBoth + 70) {
                          looked = true;
                          EXPECT_FALSE(level->GetMenus().IsMenuShown()) << "resume, the first press, closed the menu";
                          ExpectSettled(level, "after both");
                      }
                  }),
              0);
    EXPECT_TRUE(pausedBefore);
    EXPECT_TRUE(looked);
    EXPECT_FALSE(question) << "the second press asked nothing";
    EXPECT_TRUE(sameLevel) << "and restarted nothing";
}

TEST_F(MenuBadInputRun, TheBackKeyDuringTheSlideInClosesTheMenuAndOpensItAgain) {
    // The timeline: tap at 200, back at 208, a look at 250, back at 260, a look at 262, back at
    // 264, the last look at 320.
    constexpr int kPause = 200;
    Script script;
    script.Tap(kPause, kPauseX, kPauseY);
    script.Back(kPause + 8);   // the menu is still coming in
    script.Back(kPause + 60);  // and once more when all is still
    script.Back(kPause + 64);  // again at once, while it comes in
    bool looked[2] = {false, false}, reopened = false;
    ASSERT_EQ(Run(script, kPause + 130,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (frame == kPause + 50) {
                          looked[0] = true;
                          // ExpectSettled would also accept a menu standing open, so the closed
                          // state is checked by itself.
                          EXPECT_FALSE(level->GetMenus().IsMenuShown());
                          ExpectSettled(level, "closed during its slide-in");
                      }
                      // Frame 262 lies between the back keys of 260 and 264, the only stretch in
                      // which the menu should be open again.
                      if (frame == kPause + 62) reopened = level->GetMenus().IsMenuShown() && game::GameController::Instance().IsPaused();
                      if (frame == kPause + 120) {
                          looked[1] = true;
                          EXPECT_FALSE(level->GetMenus().IsMenuShown());
                          ExpectSettled(level, "opened and closed again");
                      }
                  }),
              0);
    EXPECT_TRUE(looked[0] && looked[1]);
    // Had both later back keys been ignored, the menu would also be closed at frame 320; only this
    // tells the two cases apart.
    EXPECT_TRUE(reopened) << "the back key opened it again";
}

TEST_F(MenuBadInputRun, FocusLostWhileTheEndOfRunMenuComesInPaysTheQuestOnce) {
    constexpr int kKilled = 200;
    Script script;
    // Declared outside the callback so that the attacker outlives the frame in which its address
    // is handed to the hero.
    game::herotest::TestAttacker attacker;
    game::Quest quest;
    // Zero means the menu has not been seen yet, and -1 that the payment was never measured.
    int menuAt = 0, paid = -1;
    int32_t balanceAtDeath = 0;
    bool focusSent = false, settledAfter = false;
    // The payment is read 400 frames after the menu appears, so the menu has to be up by frame 500
    // for that look to fit in.
    int frames = 900;
    ASSERT_EQ(Run(script, frames,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      game::GameQuests& quests = game::GameQuests::Instance();
                      game::Character* hero = game::GameController::Instance().GetHero();
                      if (frame == kKilled && hero != nullptr) {
                          quests.FillSlots(0, 0, game::QuestInvalid);
                          // A failed ASSERT here leaves only this callback, not the test; the run
                          // goes on without the blow.
                          ASSERT_FALSE(quests.GetActive().Entries().empty());
                          // A copy, so the reward can still be worked out after the run, whatever
                          // becomes of the active entry.
                          quest = quests.GetActive().Entries().begin()->second;
                          quests.Set(quest.id, static_cast<float>(quest.threshold));
                          game::Inventory& inventory = game::Inventory::Instance();
                          inventory.Remove(game::ProductCrystals, inventory.GetCount(game::ProductCrystals));
                          attacker.damage = 10 * game::RunStatistics::Instance().GetHealth();
                          auto blow = std::make_shared<game::AttackData>();
                          blow->target = hero;
                          for (const auto& z : hero->GetTargetZones())
                              if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
                          hero->OnAttacked(&attacker, blow);  // no crystals: no revive offer
                      }
                      if (menuAt == 0 && level->GetMenus().IsMenuShown()) {
                          menuAt = frame;
                          // The baseline is read when the menu is first seen, not when the blow
                          // lands, so only crystals paid after this point count.
                          balanceAtDeath = game::Inventory::Instance().GetCount(game::ProductCrystals);
                      }
                      // The window loses its focus while the menu slides in, and gets it back.
                      if (menuAt != 0 && frame == menuAt + 5 && !focusSent) {
                          focusSent = true;
                          engine::InputEvent lost;
                          lost.kind = engine::InputEvent::FocusLost;
                          // Both events go straight to the application within one callback, lost
                          // before gained, so no frame passes between them.
                          engine::CCApplication::sharedApplication()->handleInputEvent(lost);
                          engine::InputEvent gained;
                          gained.kind = engine::InputEvent::FocusGained;
                          engine::CCApplication::sharedApplication()->handleInputEvent(gained);
                      }
                      if (menuAt != 0 && frame == menuAt + 400) {
                          // Late enough for a second payment to show: a reward of 100 paid twice
                          // would give 200 here.
                          paid = game::Inventory::Instance().GetCount(game::ProductCrystals) - balanceAtDeath;
                          settledAfter = level->GetMenus().IsMenuShown() && level->GetMenus().IsLevelFinished() &&
                                         game::GameController::Instance().IsPaused() && !game::PopupWindow::IsBusy();
                      }
                  }),
              0);
    // Also fails when menuAt is still 0, or when a menu was already open before the blow at frame
    // 200.
    ASSERT_GT(menuAt, kKilled) << "the run never ended";
    ASSERT_TRUE(focusSent);
    EXPECT_EQ(paid, game::Quest::GetReward(quest)) << "the completed quest is paid once";
    EXPECT_TRUE(settledAfter) << "the end-of-run menu stands, the level paused under it";
}

}  // namespace
