// The HUD of a headless survival run as a player sees and touches it: the pause button, health,
// distance, the power-up timers and the counters' popups, the hold area that stops the hero on the
// desktop, and the on-screen controls of button-control mode in both hands' layouts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/Assets/LabelSprite.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/GameSettings.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/TouchArea.h"
#include "InLevelRun.h"

using namespace inlevel;
using game::UserInterfaceLayer;

namespace {

// The node's box on the screen (design points).
engine::CCRect OnScreen(engine::CCNode* node) {
    const engine::CCRect box = node->boundingBox();
    engine::CCPoint origin = node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(box.origin) : box.origin;
    return engine::CCRect(origin.x, origin.y, box.size.width, box.size.height);
}

int HeroState() {
    game::Character* hero = game::GameController::Instance().GetHero();
    return hero != nullptr ? hero->GetCurrentStateId() : -1;
}

class HudRun : public InLevelRun {
public:
    int Go(const Script& script, int frames, std::function<void(int)> onFrame) { return Run(script, frames, std::move(onFrame)); }
};

constexpr int kLook = 240;  // a frame well into the run on flat ground

TEST_F(HudRun, ShowsTheRunAndAHeldTouchStopsTheHeroOnTheDesktop) {
    Script script;
    script.Hold(300, 40, 284, 100);  // one finger, anywhere low on the screen
    std::vector<int> states;  // per frame from 300 on
    std::vector<std::string> popups;
    int shown[2] = {0, 0};
    bool looked = false;
    std::string staleDistance;  // the first frame whose label lagged behind the run
    std::set<std::string> distanceTexts;
    std::string lastDistance;
    ASSERT_EQ(Run(script, 560,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      UserInterfaceLayer* hud = level->GetLayers().GetHud();
                      ASSERT_NE(hud, nullptr);
                      // Every frame, the label shows the run's distance of that frame or, when the HUD
                      // updated before this frame's level step, of the frame before.
                      const std::string distance =
                          game::StringUtils::FormatDistance(game::RunStatistics::Instance().GetTotalDistance(), true);
                      if (frame >= 60 && hud->GetDistanceLabel() != nullptr) {
                          const std::string label = hud->GetDistanceLabel()->getString();
                          if (label != distance && label != lastDistance && staleDistance.empty())
                              staleDistance = "frame " + std::to_string(frame) + ": " + label + " for " + distance;
                          distanceTexts.insert(label);
                      }
                      lastDistance = distance;
                      if (frame == kLook) {
                          looked = true;
                          // The pause button in the top-right corner, all of it on the screen; no
                          // tutorial, no skip button.
                          ASSERT_NE(hud->GetPauseButton(), nullptr);
                          const engine::CCRect pause = OnScreen(hud->GetPauseButton());
                          const engine::CCSize win = engine::CCDirector::sharedDirector()->getWinSize();
                          EXPECT_NEAR(pause.getMaxX(), win.width, 0.5f);
                          EXPECT_NEAR(pause.getMaxY(), win.height, 0.5f);
                          EXPECT_TRUE(pause.containsPoint(engine::CCPoint(kPauseX, kPauseY)));
                          EXPECT_EQ(hud->GetSkipButton(), nullptr);
                          EXPECT_EQ(hud->GetBlockButton(), nullptr) << "swipe control: no buttons";
                          // Distance and health as the run has them.
                          game::RunStatistics& run = game::RunStatistics::Instance();
                          ASSERT_NE(hud->GetDistanceLabel(), nullptr);
                          EXPECT_EQ(std::string(hud->GetDistanceLabel()->getString()),
                                    game::StringUtils::FormatDistance(run.GetTotalDistance(), true));
                          EXPECT_GT(run.GetTotalDistance(), 1.f);
                          ASSERT_NE(hud->GetHealthBar(), nullptr);
                          EXPECT_FLOAT_EQ(hud->GetHealthBar()->maximum,
                                          static_cast<float>(game::CharacterData::Instance().GetHealth()));
                          EXPECT_FLOAT_EQ(hud->GetHealthBar()->GetProgressTimer()->getPercentage(),
                                          100.f * static_cast<float>(run.GetHealth()) / hud->GetHealthBar()->maximum);
                          // No power-up yet; a magnet shows its pie from now on.
                          ASSERT_NE(hud->GetMagnetTimer(), nullptr);
                          EXPECT_FALSE(hud->GetMagnetTimer()->isVisible());
                          EXPECT_FALSE(hud->GetImmortalityTimer()->isVisible());
                          EXPECT_FALSE(hud->GetTimeScaleTimer()->isVisible());
                          game::Magnet::StartDelayed(0.01f);  // from the next level step
                          // Two crystal gains and one of score: the crystals show one after the other.
                          hud->QueueCrystalGain(25);
                          hud->QueueCrystalGain(10);
                          hud->QueueScoreGain(500);
                      }
                      if (frame == kLook + 10) {
                          EXPECT_TRUE(hud->GetMagnetTimer()->isVisible());
                          EXPECT_FLOAT_EQ(hud->GetMagnetTimer()->maximum, game::Magnet::GetDuration());
                          const float share = hud->GetMagnetTimer()->GetProgressTimer()->getPercentage();
                          EXPECT_GT(share, 90.f);  // the pie shows the share left
                          EXPECT_LT(share, 100.f);
                      }
                      // Each popup as it starts: its text and its counter.
                      for (int i = 0; i < 2; ++i) {
                          const UserInterfaceLayer::GainCounter& counter = hud->GetCounter(i);
                          if (counter.shown > shown[i]) popups.push_back(counter.popup->GetText() + "@" + std::to_string(i));
                          shown[i] = counter.shown;
                      }
                      if (frame >= 300) states.push_back(HeroState());
                  }),
              0);
    ASSERT_TRUE(looked) << "the level was not on the stage at frame " << kLook;
    EXPECT_EQ(staleDistance, "");
    EXPECT_GT(distanceTexts.size(), 10u) << "the distance label did not follow the run";
    ASSERT_GE(popups.size(), 3u);
    EXPECT_EQ(popups[0], "+25@0");
    EXPECT_EQ(popups[1], "+500@1");  // the score counter runs beside the crystal one
    EXPECT_EQ(popups[2], "+10@0");

    // Held past 0.15 s the hero stands; let go, he runs on.
    ASSERT_GT(states.size(), 100u);
    EXPECT_EQ(states[5], game::CharStateMove) << "a short touch holds nothing";
    EXPECT_EQ(states[30], game::CharStateRunningIdle);
    EXPECT_EQ(states[38], game::CharStateRunningIdle);
    EXPECT_EQ(states[60], game::CharStateMove);
}

// With "ButtonControl" on: up and down at one bottom corner, attack and block at the other,
// mirrored by "ButtonControlLeftHand"; a press anywhere in a button's tall strip counts, and the
// held block button stands the hero.
void CheckButtonControl(HudRun& test, bool leftHand) {
    game::GameSettings::Instance().SetButtonControl(true);
    game::GameSettings::Instance().SetButtonControlLeftHand(leftHand);
    const float w = 568.f;
    const float upX = leftHand ? w - 50 : 50, blockX = leftHand ? 50 : w - 50;
    Script script;
    script.Tap(300, upX, 250);         // high above the up button, in its strip: a jump
    script.Hold(400, 40, blockX, 40);  // the block button held: he stands
    script.Hold(515, 10, blockX, 40);   // (pressed in the last frame)
    std::vector<int> states;
    bool looked = false;
    ASSERT_EQ(test.Go(script, 520,
                      [&](int frame) {
                          game::LevelBase* level = InLevelRun::Level();
                          if (level == nullptr) return;
                          UserInterfaceLayer* hud = level->GetLayers().GetHud();
                          if (frame == kLook) {
                              looked = true;
                              for (game::TouchArea* button : {hud->GetUpButton(), hud->GetDownButton(),
                                                              hud->GetAttackButton(), hud->GetBlockButton()})
                                  ASSERT_NE(button, nullptr);
                              const float sign = leftHand ? -1.f : 1.f;
                              const float width = engine::CCDirector::sharedDirector()->getWinSize().width;
                              const float left = leftHand ? width : 0.f, right = leftHand ? 0.f : width;
                              EXPECT_NEAR(hud->GetUpButton()->getPositionX(), left + 50 * sign, 0.5f);
                              EXPECT_NEAR(hud->GetDownButton()->getPositionX(), left + 140 * sign, 0.5f);
                              EXPECT_NEAR(hud->GetAttackButton()->getPositionX(), right - 140 * sign, 0.5f);
                              EXPECT_NEAR(hud->GetBlockButton()->getPositionX(), right - 50 * sign, 0.5f);
                              EXPECT_NEAR(hud->GetBlockButton()->getPositionY(), 30, 0.5f);
                              EXPECT_EQ(hud->GetBlockButton()->GetTouchRect().size.height, 800);
                          }
                          if (frame >= 300) states.push_back(HeroState());
                          // The button is looked at, not a fight: an enemy pressed against him would
                          // turn the hold into a guard and keep him facing it afterwards.
                          if (frame >= 390 && frame <= 480)
                              for (game::Enemy* enemy : std::vector<game::Enemy*>(game::EnemyRegistry::Instance().GetEnemies()))
                                  if (!enemy->IsDead()) level->GetObjectRegistry().RemoveObject(enemy);
                      }),
              0);
    game::GameSettings::Instance().SetButtonControl(false);
    game::GameSettings::Instance().SetButtonControlLeftHand(false);
    ASSERT_TRUE(looked);
    ASSERT_GT(states.size(), 160u);
    bool jumped = false;
    for (int i = 0; i < 40; ++i) jumped = jumped || states[static_cast<size_t>(i)] == game::CharStateJump;
    EXPECT_TRUE(jumped) << "a press in the up button's strip jumps";
    EXPECT_EQ(states[130], game::CharStateRunningIdle) << "the held block button stands the hero";
    EXPECT_EQ(states[160], game::CharStateMove);
}

TEST_F(HudRun, ButtonControlRightHanded) { CheckButtonControl(*this, false); }
TEST_F(HudRun, ButtonControlLeftHanded) { CheckButtonControl(*this, true); }

TEST_F(HudRun, ThePauseButtonOpensThePauseMenuAndTheBackKeyClosesIt) {
    Script script;
    script.Tap(300, kPauseX, kPauseY);
    script.Back(400);
    std::optional<bool> shownAt350, hudPausedAt350, pausedAt450, shownAt450;
    ASSERT_EQ(Run(script, 470,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (frame == 350) {
                          shownAt350 = level->GetMenus().IsMenuShown();
                          hudPausedAt350 = level->GetLayers().GetHud()->IsPaused();
                          EXPECT_TRUE(game::GameController::Instance().IsPaused());
                          EXPECT_FALSE(level->GetMenus().GetInGameMenu()->IsLevelFinished());
                      }
                      if (frame == 450) {
                          shownAt450 = level->GetMenus().IsMenuShown();
                          pausedAt450 = game::GameController::Instance().IsPaused();
                      }
                  }),
              0);
    ASSERT_TRUE(shownAt350.has_value());
    EXPECT_TRUE(*shownAt350);
    EXPECT_TRUE(*hudPausedAt350);
    ASSERT_TRUE(shownAt450.has_value());
    EXPECT_FALSE(*shownAt450);
    EXPECT_FALSE(*pausedAt450);
}

}  // namespace
