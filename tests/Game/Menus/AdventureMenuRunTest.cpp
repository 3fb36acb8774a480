// The adventure in-game menu in headless runs of the first adventure level, driven by input
// scripts: the pause menu with the level's number, title and state and its goals panel, closed by
// resume; the end of the level with its goals played out one by one, the stars earned, the score
// counting up by the goals' bonuses, and the next-level button that starts the next level; and a
// death, which offers no revive here, the "Game over" menu and restart.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Game/Characters/AttackData.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/LevelProgress.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Scenes/AdventureScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"
#include "InLevelRun.h"

using namespace inlevel;

namespace {

// Level indices count from 0, while the menu's title counts from 1.
constexpr int kFirstLevel = 0;
// The menu's buttons (design points of the 568 x 320 screen; the offsets are the design
// screen's, from its centre).
constexpr float kCentreX = 284.f, kCentreY = 160.f;
constexpr float kButtonY = kCentreY - 110;
constexpr float kResumeX = kCentreX + 90;
// At the end of the level, with no video recorder: the next-level button 25 to the left when the
// next level is open; the others 25 to the right when it is not.
constexpr float kNextX = kCentreX + 95;
constexpr float kRestartLockedX = kCentreX + 35 + 25;
constexpr float kMenuLockedX = kCentreX - 25 + 25;
// The revive offer's accept button.
constexpr float kAcceptX = 249.5f, kAcceptY = 131.f;

// Starts each test on the first level. A test that wants another level overwrites m_adventureLevel
// in its body, after SetUp and before Run.
class AdventureMenuRun : public InLevelRun {
public:
    void SetUp() override {
        InLevelRun::SetUp();
        m_adventureLevel = kFirstLevel;
    }
    void TearDown() override {
        InLevelRun::TearDown();
        // The progress is a singleton that outlives the level, so it is dropped here; a level
        // completed in one test must not leave the next one open in a test that expects it locked.
        // Stored progress therefore has to be read in the test body.
        game::GameProgress::DestroyInstance();
    }
};

// Gives null when the level's in-game menu is of another kind, so callers assert the result before
// using it.
game::AdvInGameMenuLayer* Menu(game::LevelBase* level) {
    return dynamic_cast<game::AdvInGameMenuLayer*>(level->GetMenus().GetInGameMenu());
}

// Ties the scripted taps to the layout: a button must be visible and lie under the very point that
// the script taps, or the tap would miss it. The bounding box is in the coordinates of the
// button's parent, and isVisible reads the button's own flag only, not that of the menu around it.
bool Holds(engine::CCMenuItem* button, float x, float y) {
    return button->isVisible() && button->boundingBox().containsPoint(engine::CCPoint(x, y));
}

// Builds the expected title from the game's own texts, so the test does not depend on their
// wording. "paused" takes text 69 and "cleared" 70; any other word, such as "over", takes 68. The
// number and the name are those of the first level, so this does not serve for another one.
std::string Title(const char* state) {
    game::TextManager& texts = game::TextManager::Instance();
    const int id = std::string(state) == "paused" ? 69 : std::string(state) == "cleared" ? 70 : 68;
    return "1. " + texts.Text(20, kFirstLevel) + " - " + texts.Text(1, id);
}

// The pictures a goal's row got in the animation (its mark, and a star earned in this run).
int AnimatedPictures(engine::CCNode* row) {
    int count = 0;
    if (row == nullptr || row->getChildren() == nullptr) return 0;
    for (engine::CCObject* child : *row->getChildren()) {
        auto* node = static_cast<engine::CCNode*>(child);
        // The z-order tells the animation's sprites from the row's other children, so a change of
        // that order in the panel has to be made here too.
        if (node->getZOrder() == 5 && dynamic_cast<engine::CCSprite*>(node) != nullptr) ++count;
    }
    return count;
}

// The callback runs on every frame and copies what it sees into locals, which are checked after
// the run, when the first level's menu has been replaced. The script pauses at frame 200, resumes
// at 270 and taps next at 700; the callback completes the level at 360.
TEST_F(AdventureMenuRun, PauseThenTheEndOfTheLevelPlaysTheGoalsAndNextLevelStartsTheNextOne) {
    constexpr int kPause = 200, kResume = 270, kCleared = 360, kNext = 700;
    Script script;
    script.Tap(kPause, kPauseX, kPauseY);
    script.Tap(kResume, kResumeX, kButtonY + 1);
    script.Tap(kNext, kNextX, kButtonY + 1);
    game::LevelBase* first = nullptr;
    std::optional<std::string> pauseTitle, endTitle;
    bool pauseButtons = false, pauseQuiet = false, resumed = false, nextShown = false;
    // -1 stands for "not read yet", which a real score is not expected to be.
    int64_t startScore = -1, targetScore = -1, shownScore = -1;
    int picturesOfFirstGoal = -1, goalsPlayed = -1, scoreSteps = 0;
    bool finished = false;
    int nextIndex = -1;
    bool nextLevelRuns = false;
    ASSERT_EQ(Run(script, 820,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (first == nullptr) first = level;
                      // Another level pointer means that the next level has started. These values
                      // are written anew on each frame, so those of the last frame count, and the
                      // first level's menu is no longer looked at.
                      if (level != first) {
                          nextIndex = game::LevelSession::Instance().GetAdventureLevelIndex();
                          nextLevelRuns = level->GetLayers().GetHud() != nullptr && !level->GetMenus().IsMenuShown();
                          return;
                      }
                      game::AdvInGameMenuLayer* menu = Menu(level);
                      ASSERT_NE(menu, nullptr);
                      // Frame 240: the tap at 200 has had time to open the menu, and the resume
                      // tap at 270 is still to come.
                      if (frame == kPause + 40) {
                          pauseTitle = menu->GetTitle()->getString();
                          pauseButtons = Holds(menu->GetResumeButton(), kResumeX, kButtonY + 1) &&
                                         !menu->GetNextButton()->isVisible() && !menu->GetVideoButton()->isVisible();
                          ASSERT_NE(menu->GetGoals(), nullptr);
                          for (int goal = 0; goal < 3; ++goal) EXPECT_NE(menu->GetGoals()->GetRow(goal), nullptr);
                      }
                      if (frame == kResume - 2)  // the pause menu plays nothing out, however long it stays
                          pauseQuiet = menu->GetGoals()->GetNextGoal() == 0 && !menu->GetGoals()->IsFinishedSent();
                      if (frame == kResume + 40) resumed = !level->GetMenus().IsMenuShown() && !game::GameController::Instance().IsPaused();
                      if (frame == kCleared) {
                          // What the end totem does once it has taken the hero away.
                          game::LevelSession::Instance().CompleteLevel();
                          // Read after the completion, so that anything the call itself adds to
                          // the score is not taken for a goal's bonus.
                          startScore = game::RunStatistics::Instance().GetScore();
                      }
                      // Counts the frames on which the shown score rose, so it must run before
                      // shownScore is updated below. The first reading, at frame 361, only sets
                      // the base: readings of 100, 100, 150 and 200 would count two steps.
                      if (frame > kCleared && frame < kNext && menu->GetShownScore() > shownScore && shownScore >= 0)
                          ++scoreSteps;
                      if (frame > kCleared) shownScore = menu->GetShownScore();
                      // Frame 690 leaves the goals 330 frames to play out and comes just before
                      // the tap that closes this menu.
                      if (frame == kNext - 10) {
                          endTitle = menu->GetTitle()->getString();
                          goalsPlayed = menu->GetGoals()->GetNextGoal();
                          finished = menu->GetGoals()->IsFinishedSent();
                          picturesOfFirstGoal = AnimatedPictures(menu->GetGoals()->GetRow(0));
                          targetScore = menu->GetTargetScore();
                          nextShown = Holds(menu->GetNextButton(), kNextX, kButtonY + 1) &&
                                      !menu->GetResumeButton()->isVisible();
                      }
                  }),
              0);
    // A title that was never read fails here as a plain mismatch, without touching an empty
    // optional.
    EXPECT_EQ(pauseTitle.value_or(""), Title("paused"));
    EXPECT_TRUE(pauseButtons) << "resume where the player taps it; no next level, no video";
    EXPECT_TRUE(pauseQuiet);
    EXPECT_TRUE(resumed) << "resume closes the menu and the run goes on";

    EXPECT_EQ(endTitle.value_or(""), Title("cleared"));
    EXPECT_EQ(goalsPlayed, 3) << "every goal played out";
    EXPECT_TRUE(finished);
    EXPECT_EQ(picturesOfFirstGoal, 2) << "the level completed: its mark and its first star";
    EXPECT_GE(targetScore, startScore);
    EXPECT_EQ(shownScore, targetScore) << "the shown score has caught up with the bonuses";
    // The goals may bring no bonus at all; the score then has nothing to count up.
    if (targetScore > startScore) {
        EXPECT_GT(scoreSteps, 0);
    }
    const game::LevelProgress& stored = game::GameProgress::Instance().GetLevelProgress(kFirstLevel);
    EXPECT_EQ(stored.state, game::LevelProgress::kCompleted);
    EXPECT_GE(stored.Stars(), 1);
    EXPECT_TRUE(nextShown) << "the next level is open: its button where the player taps it";
    EXPECT_EQ(nextIndex, kFirstLevel + 1);
    EXPECT_TRUE(nextLevelRuns) << "next level starts the next one";
}

// A damaging blow that kills the hero.
void Kill(game::Character* hero, game::herotest::TestAttacker& attacker) {
    // Scaled from the health at the time of the blow so that it is deadly whatever the balance:
    // 100 health gives 1010 damage. The 10 added keeps the damage above zero even at no health.
    attacker.damage = 10 * game::RunStatistics::Instance().GetHealth() + 10;
    auto blow = std::make_shared<game::AttackData>();
    blow->target = hero;
    for (const auto& z : hero->GetTargetZones())
        if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
    // The attacker goes in by address, so the tests declare it outside the frame callback, where
    // it lives until the run is over.
    hero->OnAttacked(&attacker, blow);
}

// Revives are sold in survival runs only: a death ends the adventure level at once, whatever the
// balance.
TEST_F(AdventureMenuRun, ADeathEndsTheLevelWithNoReviveOfferAndRestartStartsItAgain) {
    constexpr int kKilled = 200, kRestart = 420;
    Script script;
    script.Tap(kRestart, kRestartLockedX, kButtonY + 1);
    game::herotest::TestAttacker attacker;
    game::LevelBase* first = nullptr;
    int offeredAt = 0, menuAt = 0;
    std::optional<std::string> title;
    bool buttons = false, restarted = false;
    ASSERT_EQ(Run(script, 520,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (first == nullptr) first = level;
                      if (level != first) {
                          restarted = game::LevelSession::Instance().GetAdventureLevelIndex() == kFirstLevel &&
                                      level->GetLayers().GetHud() != nullptr && !level->GetMenus().IsMenuShown();
                          return;
                      }
                      game::Character* hero = game::GameController::Instance().GetHero();
                      if (frame == kKilled && hero != nullptr) {
                          // Plenty of crystals, given before the blow, so that a missing offer
                          // cannot be put down to an empty purse.
                          game::Inventory::Instance().Add(game::ProductCrystals, 100000);
                          Kill(hero, attacker);
                      }
                      // Keeps the first frame on which a message box is up and watches the whole
                      // of the first level, before and after the death; 0 means that none was
                      // seen.
                      if (offeredAt == 0 && dynamic_cast<game::MessageBox*>(level->GetCurrentPopup()) != nullptr)
                          offeredAt = frame;
                      if (menuAt == 0 && level->GetMenus().IsMenuShown()) menuAt = frame;
                      // Frame 410, just before the restart tap: the buttons are checked where the
                      // tap is about to land.
                      if (frame == kRestart - 10) {
                          game::AdvInGameMenuLayer* menu = Menu(level);
                          ASSERT_NE(menu, nullptr);
                          title = menu->GetTitle()->getString();
                          buttons = !menu->GetResumeButton()->isVisible() && !menu->GetNextButton()->isVisible() &&
                                    Holds(menu->GetRestartButton(), kRestartLockedX, kButtonY + 1);
                      }
                  }),
              0);
    EXPECT_EQ(offeredAt, 0) << "no revive offer in an adventure level";
    // Also fails when the menu never came, as menuAt is then still 0, or when it was up before the
    // blow.
    ASSERT_GT(menuAt, kKilled) << "the death ends the level";
    EXPECT_LT(menuAt, kRestart - 10);
    EXPECT_EQ(title.value_or(""), Title("over"));
    EXPECT_TRUE(buttons) << "the next level is still locked: no next level, restart 25 to the right";
    EXPECT_NE(game::GameProgress::Instance().GetLevelProgress(kFirstLevel).state, game::LevelProgress::kCompleted);
    EXPECT_TRUE(restarted) << "restart at the end acts at once and starts the level again";
}

// The last level of the adventure has no next level: its menu button leads, with no question,
// through the closing story to the adventure map, and a tap skips the story.
TEST_F(AdventureMenuRun, TheLastLevelsMenuButtonPlaysTheClosingStoryThenOpensTheMap) {
    // The last index is one less than the number of levels. It is taken from the catalogue, so the
    // test still holds when levels are added.
    m_adventureLevel = game::LevelCatalogue::Instance().GetLevelCount() - 1;
    constexpr int kCleared = 360, kLeave = 700, kSkip = 900;
    Script script;
    script.Tap(kLeave, kMenuLockedX, kButtonY + 1);
    script.Tap(kSkip, kCentreX, kCentreY);
    game::LevelBase* first = nullptr;
    bool menuButton = false, nextHidden = false;
    int storyAt = 0, storyKey = 0, mapAt = 0;
    ASSERT_EQ(Run(script, 1300,
                  [&](int frame) {
                      engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene();
                      // The scenes are looked at before the level, because the story and the map
                      // may run with no level at all and the returns below would then skip them.
                      // The key is copied at once, while the story's scene is still there.
                      if (auto* intro = dynamic_cast<game::IntroScene*>(scene); intro != nullptr && storyAt == 0) {
                          storyAt = frame;
                          storyKey = intro->GetKey();
                      }
                      if (dynamic_cast<game::AdventureScene*>(scene) != nullptr && mapAt == 0) mapAt = frame;
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (first == nullptr) first = level;
                      // Only the first level may be completed or have its menu read; a later one
                      // is left alone.
                      if (level != first) return;
                      if (frame == kCleared) game::LevelSession::Instance().CompleteLevel();
                      if (frame == kLeave - 10) {
                          game::AdvInGameMenuLayer* menu = Menu(level);
                          ASSERT_NE(menu, nullptr);
                          nextHidden = !menu->GetNextButton()->isVisible();
                          menuButton = Holds(menu->GetMenuButton(), kMenuLockedX, kButtonY + 1);
                      }
                  }),
              0);
    EXPECT_TRUE(nextHidden) << "no level follows the last one";
    EXPECT_TRUE(menuButton) << "the menu button where the player taps it";
    // Being later than the tap at 700 rules out both a story that never came and one that the
    // completed level opened by itself.
    ASSERT_GT(storyAt, kLeave) << "the menu button opens the closing story";
    EXPECT_EQ(storyKey, game::IntroScene::kClosingStory);
    EXPECT_GT(mapAt, storyAt) << "after the story, the adventure map";
}

// Losing the last level is no ending: its menu button leads straight back to the adventure map,
// without the closing story.
TEST_F(AdventureMenuRun, LosingTheLastLevelLeadsToTheMapWithoutTheClosingStory) {
    m_adventureLevel = game::LevelCatalogue::Instance().GetLevelCount() - 1;
    constexpr int kKilled = 360, kLeave = 700;
    Script script;
    script.Tap(kLeave, kMenuLockedX, kButtonY + 1);
    game::herotest::TestAttacker attacker;
    game::LevelBase* first = nullptr;
    std::optional<std::string> title;
    bool menuButton = false;
    int storyAt = 0, mapAt = 0;
    ASSERT_EQ(Run(script, 1000,
                  [&](int frame) {
                      engine::CCScene* scene = engine::CCDirector::sharedDirector()->getRunningScene();
                      // Looked for on every frame, so a story shown at any point of the run, even
                      // after the map, makes the test fail.
                      if (dynamic_cast<game::IntroScene*>(scene) != nullptr && storyAt == 0) storyAt = frame;
                      if (dynamic_cast<game::AdventureScene*>(scene) != nullptr && mapAt == 0) mapAt = frame;
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (first == nullptr) first = level;
                      if (level != first) return;
                      game::Character* hero = game::GameController::Instance().GetHero();
                      if (frame == kKilled && hero != nullptr) Kill(hero, attacker);
                      if (frame == kLeave - 10) {
                          game::AdvInGameMenuLayer* menu = Menu(level);
                          ASSERT_NE(menu, nullptr);
                          title = menu->GetTitle()->getString();
                          // Holds reads the button's own flag only, so the menu itself must be
                          // checked to be up as well.
                          menuButton = level->GetMenus().IsMenuShown() && Holds(menu->GetMenuButton(), kMenuLockedX, kButtonY + 1);
                      }
                  }),
              0);
    const int last = game::LevelCatalogue::Instance().GetLevelCount() - 1;
    game::TextManager& texts = game::TextManager::Instance();
    // Title() is fixed to the first level, so the title is put together here: with 10 levels, last
    // is 9 and the title starts with "10. ". Text 68 is the same "over" state as after a death in
    // the first level.
    EXPECT_EQ(title.value_or(""), std::to_string(last + 1) + ". " + texts.Text(20, last) + " - " + texts.Text(1, 68));
    EXPECT_TRUE(menuButton) << "the game-over menu, its menu button where the player taps it";
    EXPECT_EQ(storyAt, 0) << "no closing story after a lost level";
    // Later than the tap at 700, so it was not the death that led to the map.
    EXPECT_GT(mapAt, kLeave) << "the menu button opens the adventure map";
}

}  // namespace
