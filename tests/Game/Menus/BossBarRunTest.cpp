// The HUD's boss bar in a headless survival run in the forest whose boss comes at once: the bar
// waits until the boss is on screen, slides down into the top-right corner with the boss message,
// follows the boss's health and the distance left to beat it, blinks when 50 m or less are left,
// and when the distance runs out says the hero was too slow and slides away a second later.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/ProgressBar.h"
#include "InLevelRun.h"

using namespace inlevel;
using game::UserInterfaceLayer;

namespace {

class BossBarRun : public InLevelRun {
public:
    void SetUp() override {
        InLevelRun::SetUp();
        game::CharacterData::Instance().SetLastSurvivalZone(game::LevelForest);
    }
    void TearDown() override {
        game::GameController::Instance().Resume();
        InLevelRun::TearDown();
        game::CharacterData::Instance().SetLastSurvivalZone(game::LevelCity);
    }
};

// Moves the run on by `metres` at once, for the boss's budget (the hero's own distance is set again
// by the next step).
void RunOn(float metres) {
    game::RunStatistics& run = game::RunStatistics::Instance();
    run.SetDistance(metres * 100.f);
    run.CarryOverDistance();
}

// The height of the bar's background, the first picture in it.
float BarHeight(engine::CCNode* bar) {
    if (bar->getChildren() == nullptr) return 0.f;
    for (engine::CCObject* child : *bar->getChildren())
        if (auto* picture = dynamic_cast<engine::CCSprite*>(child)) return picture->getContentSize().height;
    return 0.f;
}

const std::string& Text(int id) { return game::TextManager::Instance().Text(1, id); }

TEST_F(BossBarRun, TheBarComesWithTheBossFollowsItAndGoesWhenTheHeroIsTooSlow) {
    constexpr int kFrames = 1400;
    bool started = false, wantedOffScreen = false, healthFollowed = true, hitShown = false;
    int lastHealth = -1;
    int builtAt = 0, blinkAt = 0, escapedAt = 0;
    float slideDown = 0.f, barHeight = 0.f, restY = 0.f, awayY = 0.f;
    std::optional<std::string> message, tooSlow, distanceText, expectedDistance;
    float maximum = 0.f, bossMaximum = 0.f;
    ASSERT_EQ(Run(Script(), kFrames,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr || level->GetLayers().GetHud() == nullptr) return;
                      UserInterfaceLayer* hud = level->GetLayers().GetHud();
                      game::GameController& controller = game::GameController::Instance();
                      if (!started) {
                          started = true;
                          controller.GetBossCountdown().SetSpawner(
                              [](int) { return game::BossSpawner::Spawn(game::BossMinotaurus); });
                          // The boss's time comes at once, as it does 300 m into the zone.
                          controller.GetBossCountdown().Start();
                      }
                      if (game::Character* hero = controller.GetHero()) {
                          if (frame % 8 == 0) hero->SetEvent(game::CharacterEvents::Attack);
                          game::RunStatistics::Instance().RefreshHealth();  // he is not to fall here
                      }
                      game::Boss* boss = controller.GetBossCountdown().GetBoss();
                      if (boss != nullptr && hud->GetBossBar() == nullptr && hud->IsBossBarWanted() && !boss->IsOnScreen())
                          wantedOffScreen = true;
                      if (builtAt == 0 && hud->GetBossBar() != nullptr) {
                          builtAt = frame;
                          EXPECT_TRUE(boss == nullptr || boss->IsOnScreen()) << "built only with the boss in view";
                          barHeight = BarHeight(hud->GetBossBar());
                          restY = hud->GetBossBar()->getPositionY();
                          maximum = hud->GetBossHealthBar()->maximum;
                          bossMaximum = boss != nullptr ? static_cast<float>(boss->GetMaxHealth()) : -1.f;
                          message = hud->GetBossMessage()->getString();
                      }
                      if (builtAt != 0 && frame == builtAt + 40) slideDown = restY - hud->GetBossBar()->getPositionY();
                      // The HUD draws before the level steps: it shows the health of the frame before.
                      if (builtAt != 0 && escapedAt == 0 && boss != nullptr) {
                          const float share = hud->GetBossHealthBar()->GetProgressTimer()->getPercentage();
                          if (lastHealth >= 0 && std::abs(share - 100.f * static_cast<float>(lastHealth) / maximum) > 0.5f &&
                              healthFollowed) {
                              healthFollowed = false;
                              ADD_FAILURE() << "frame " << frame << ": bar " << share << " %, boss " << lastHealth << " of "
                                            << maximum;
                          }
                          if (lastHealth >= 0 && share < 100.f) hitShown = true;
                          lastHealth = boss->GetHealth();
                      }
                      if (builtAt != 0 && frame == builtAt + 60) {
                          distanceText = hud->GetBossDistanceLabel()->getString();
                          expectedDistance =
                              game::StringUtils::FormatDistance(controller.GetBossCountdown().GetBudget(), true);
                          EXPECT_EQ(hud->GetBossDistanceLabel()->numberOfRunningActions(), 0u) << "no blink yet";
                          RunOn(controller.GetBossCountdown().GetBudget() - 40.f);  // 40 m left
                      }
                      if (builtAt != 0 && blinkAt == 0 && hud->GetBossDistanceLabel()->numberOfRunningActions() > 0)
                          blinkAt = frame;
                      if (blinkAt != 0 && frame == blinkAt + 30) RunOn(60.f);  // the boss gets away
                      if (escapedAt == 0 && controller.GetBossCountdown().IsTimedOut()) {
                          escapedAt = frame;
                          awayY = hud->GetBossBar()->getPositionY();
                      }
                      if (escapedAt != 0 && frame == escapedAt + 40) {
                          tooSlow = hud->GetBossMessage()->getString();
                          EXPECT_GT(hud->GetBossMessage()->getOpacity(), 100) << "shown";
                          EXPECT_NEAR(hud->GetBossBar()->getPositionY(), awayY, 0.5f) << "still there for a second";
                      }
                      if (escapedAt != 0 && frame == escapedAt + 100) {
                          EXPECT_NEAR(hud->GetBossBar()->getPositionY() - awayY, barHeight, 1.f) << "slid up";
                      }
                  }),
              0);
    EXPECT_TRUE(wantedOffScreen) << "the boss was spawned off screen and the bar waited for it";
    ASSERT_GT(builtAt, 0) << "no boss bar";
    EXPECT_GT(barHeight, 0.f);
    EXPECT_NEAR(slideDown, barHeight, 1.f) << "slides down by its height";
    EXPECT_FLOAT_EQ(maximum, bossMaximum);
    EXPECT_TRUE(healthFollowed) << "the bar shows the boss's health";
    EXPECT_TRUE(hitShown) << "the hero's blows show on the bar";
    EXPECT_EQ(message.value_or(""), Text(60));
    ASSERT_TRUE(distanceText.has_value());
    EXPECT_EQ(*distanceText, *expectedDistance);
    EXPECT_GT(blinkAt, builtAt + 60) << "the distance blinks with 50 m or less left";
    ASSERT_GT(escapedAt, blinkAt);
    EXPECT_EQ(tooSlow.value_or(""), Text(61));
}

}  // namespace
