// The in-level screens laid out as a player sees them, read from the scene graph at their busiest:
// the HUD with the boss bar, an achievement's notice, the counters' "+n" popups (each as legible as
// the run's distance) and both power-up timers; the revive offer with its countdown; the
// level-complete menu with its goals played out. Nothing a player reads or touches leaves the
// screen, straddles the edge of its panel or covers another piece, and no panel covers another;
// in each window shape and language below.
// IN_LEVEL_SHOTS=DIR keeps each screen's picture.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Game/Bosses/BossSpawner.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/AchievementControl.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "InLevelRun.h"
#include "ScreenLayout.h"

using namespace inlevel;

namespace {

game::GameController& Controller() { return game::GameController::Instance(); }

// The HUD's shown pieces and panels, with the level's notice over it.
screenlayout::Layout HudLayout(game::LevelBase* level) {
    game::UserInterfaceLayer* hud = level->GetLayers().GetHud();
    screenlayout::Layout layout;
    std::set<engine::CCNode*> panels;
    for (engine::CCNode* panel : hud->GetPanels()) panels.insert(panel);
    // The splashes behind the counters' popups are their backdrop, not something to read.
    std::set<engine::CCNode*> ignored = {hud->GetHoldArea()};
    for (int i = 0; i < 3; ++i) ignored.insert(hud->GetCounter(i).splash);
    screenlayout::Read(hud, layout, panels, ignored);
    screenlayout::Read(level->GetLayers().GetNotice(), layout);
    return layout;
}

void Kill(game::Character* hero) {
    game::herotest::TestAttacker attacker;
    attacker.damage = 10 * game::RunStatistics::Instance().GetHealth() + 10;
    auto blow = std::make_shared<game::AttackData>();
    blow->target = hero;
    for (const auto& z : hero->GetTargetZones())
        if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
    hero->OnAttacked(&attacker, blow);
}

// A window shape and a language: the wide and the squarer screen, and the languages whose texts run
// longest in Latin and in Cyrillic letters.
struct Screen {
    int width, height;
    game::TextLanguage language;
    const char* name;
};

const Screen kScreens[] = {{1136, 640, game::LanguageEnglish, "Wide_English"},
                           {1136, 640, game::LanguageGerman, "Wide_German"},
                           {1136, 640, game::LanguageRussian, "Wide_Russian"},
                           {1024, 768, game::LanguageEnglish, "Square_English"},
                           {1024, 768, game::LanguageGerman, "Square_German"},
                           {1024, 768, game::LanguageRussian, "Square_Russian"}};

std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) { return info.param.name; }
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class ScreenLayoutRun : public InLevelRun, public ::testing::WithParamInterface<Screen> {
public:
    void SetUp() override {
        InLevelRun::SetUp();
        m_windowWidth = GetParam().width;
        m_windowHeight = GetParam().height;
        // As a device in that language installs its service at launch.
        m_platform->language = GetParam().language;
        game::TextManager::Instance().SetLanguage(GetParam().language);
    }
    void TearDown() override {
        Controller().Resume();
        InLevelRun::TearDown();
        game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
        game::Magnet::Reset();
    }
};

TEST_P(ScreenLayoutRun, TheHudWithTheBossBarANoticeTheCountersAndBothTimersCoversNothing) {
    // The boss comes in view before kBusy; then a quest is done, every counter gains and both
    // power-ups run; the last frame, kLook, has the bar down, the notice held, the popups grown.
    constexpr int kBusy = 600, kLook = kBusy + 50;
    bool started = false, bossBar = false, notice = false, popups = false, timers = false;
    int barAt = 0, language = 0;
    std::vector<std::string> faults;
    ASSERT_EQ(Run(Script(), kLook,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr || level->GetLayers().GetHud() == nullptr) return;
                      game::UserInterfaceLayer* hud = level->GetLayers().GetHud();
                      game::RunStatistics::Instance().RefreshHealth();
                      if (!started) {
                          started = true;
                          Controller().GetBossCountdown().SetSpawner(
                              [](int) { return game::BossSpawner::Spawn(game::BossMinotaurus); });
                          // The boss's time comes at once, as it does 300 m into the zone.
                          Controller().GetBossCountdown().Start();
                      }
                      if (barAt == 0 && hud->GetBossBar() != nullptr) barAt = frame;
                      if (frame == kBusy) {
                          // The tallest notice: an achievement's, with its reward.
                          level->GetLayers().GetNotice()->OnAchievementCompleted(static_cast<game::AchievementId>(0));
                          hud->QueueCrystalGain(16);
                          hud->QueueScoreGain(8700);
                          hud->QueueLifeGain(40);
                          game::Magnet::StartDelayed(0.01f);
                      }
                      if (frame == kLook) {
                          bossBar = hud->GetBossBar() != nullptr;
                          notice = level->GetLayers().GetNotice() != nullptr && level->GetLayers().GetNotice()->isVisible();
                          popups = hud->GetCounter(0).shown > 0 && hud->GetCounter(1).shown > 0 && hud->GetCounter(2).shown > 0;
                          timers = hud->GetMagnetTimer()->isVisible();
                          language = game::TextManager::Instance().Language();
                          faults = screenlayout::Faults(HudLayout(level));
                          // Each gain reads at about the size of the run's distance beside it (the
                          // popups' own grow-and-fade left aside), however little room the top row has.
                          engine::CCLabelBMFont* distance = hud->GetDistanceLabel();
                          const float reading = distance->getContentSize().height * distance->getScale();
                          for (int i = 0; i < 3; ++i) {
                              engine::CCLabelBMFont* value = hud->GetCounter(i).popup->GetValueLabel();
                              const float height = value->getContentSize().height * value->getScale();
                              if (height < 0.7f * reading)
                                  faults.push_back(std::string("popup \"") + value->getString() + "\" is " +
                                                   std::to_string(height) + " points tall beside the distance's " +
                                                   std::to_string(reading));
                          }
                      }
                  }),
              0);
    ASSERT_TRUE(bossBar) << "the boss bar never came";
    EXPECT_LT(barAt, kBusy - 40) << "the bar was still sliding in";
    EXPECT_TRUE(notice) << "the notice was not up";
    EXPECT_TRUE(popups) << "not every counter showed its popup";
    EXPECT_TRUE(timers);
    EXPECT_EQ(language, GetParam().language) << "the run speaks the device's language";
    EXPECT_TRUE(faults.empty()) << screenlayout::Join(faults);
}

TEST_P(ScreenLayoutRun, TheReviveOfferWithItsCountdownKeepsEverythingInsideItsFrame) {
    // The offer opens kOffered frames after the blow (the hero falls first); the last frame has it
    // open with its countdown running.
    constexpr int kKilled = 300, kLook = kKilled + 200;
    int offeredAt = 0;
    std::vector<std::string> faults;
    bool looked = false;
    ASSERT_EQ(Run(Script(), kLook,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      game::Character* hero = Controller().GetHero();
                      if (level == nullptr || hero == nullptr) return;
                      if (frame == kKilled) {
                          game::Inventory::Instance().Add(game::ProductCrystals, 1000);  // enough for the revive
                          Kill(hero);
                      }
                      auto* offer = dynamic_cast<game::MessageBox*>(level->GetCurrentPopup());
                      if (offer != nullptr && offeredAt == 0) offeredAt = frame;
                      // The open animation has run (0.3 s), the countdown shows its seconds.
                      if (offer != nullptr && !looked && frame == kLook) {
                          looked = true;
                          screenlayout::Layout layout;
                          screenlayout::Read(offer, layout);
                          faults = screenlayout::Faults(layout);
                          bool framed = false;
                          for (const auto& panel : layout.panels) framed = framed || panel.name == "framed panel";
                          if (!framed) faults.push_back("the offer has no frame");
                      }
                  }),
              0);
    ASSERT_TRUE(looked) << "no revive offer open at the last frame (opened at " << offeredAt << ")";
    EXPECT_LT(offeredAt, kLook - 30) << "the offer was still opening";
    EXPECT_TRUE(faults.empty()) << screenlayout::Join(faults);
}

class LevelCompleteLayoutRun : public ScreenLayoutRun {
public:
    void SetUp() override {
        ScreenLayoutRun::SetUp();
        m_adventureLevel = 0;
    }
    void TearDown() override {
        ScreenLayoutRun::TearDown();
        game::GameProgress::DestroyInstance();
    }
};

TEST_P(LevelCompleteLayoutRun, TheLevelCompleteMenuWithItsGoalsPlayedOutCoversNothing) {
    constexpr int kCleared = 200, kLook = kCleared + 300;
    std::vector<std::string> faults;
    int goalsPlayed = -1;
    ASSERT_EQ(Run(Script(), kLook,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr) return;
                      if (frame == kCleared) game::LevelSession::Instance().CompleteLevel();
                      if (frame == kLook) {
                          auto* menu = dynamic_cast<game::AdvInGameMenuLayer*>(level->GetMenus().GetInGameMenu());
                          ASSERT_NE(menu, nullptr);
                          goalsPlayed = menu->GetGoals() != nullptr ? menu->GetGoals()->GetNextGoal() : -1;
                          std::set<engine::CCNode*> panels;
                          for (engine::CCNode* panel : menu->GetGoals()->GetRowBacks()) panels.insert(panel);
                          screenlayout::Layout layout;
                          screenlayout::Read(menu, layout, panels);
                          faults = screenlayout::Faults(layout);
                      }
                  }),
              0);
    EXPECT_EQ(goalsPlayed, 3) << "every goal played out";
    EXPECT_TRUE(faults.empty()) << screenlayout::Join(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutRun, ::testing::ValuesIn(kScreens), ScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, LevelCompleteLayoutRun, ::testing::ValuesIn(kScreens), ScreenName);

}  // namespace
