// A headless survival run in each zone, started as --survival starts it, whose boss comes at once:
// the level switches to its boss segments and their "boss" placeholder brings the boss in. Each boss is pictured in view in its zone (the level is held still once the boss has been on
// screen a moment). Set BOSS_SHOTS_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/Textures/CCImage.h"
#include "Engine/engine.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/GameWorld.h"

namespace {

// The start-up of a command-line run that opens an adventure level instead of a survival run.
class AdventureServices : public app::StartupServices {
public:
    explicit AdventureServices(int levelIndex) : m_levelIndex(levelIndex) {}
    void StartSurvivalRun() override {
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::LoadLevelData();
        game::LevelSession::Instance().StartAdventureLevel(m_levelIndex, 0);
    }

private:
    int m_levelIndex;
};

// Starts the level's boss at its first step, keeps the hero fighting and on his feet, and holds
// the level still once the boss has stood in view for a moment.
class BossProbe : public engine::CCObject {
public:
    // An adventure level brings in its own boss: nothing is forced.
    BossProbe(int bossType, bool adventure) : m_bossType(bossType), m_adventure(adventure) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        game::GameController& controller = game::GameController::Instance();
        game::RunStatistics& stats = game::RunStatistics::Instance();
        if (!m_started && m_adventure) {
            m_started = true;
            adventureBoss = controller.GetMode() == game::GameController::kModeAdventure &&
                            game::LevelSession::Instance().GetLevelInfo().bossType == m_bossType;
        }
        if (!m_started) {
            m_started = true;
            const int type = m_bossType;
            controller.GetBossCountdown().SetSpawner([type](int) { return game::BossSpawner::Spawn(type); });
            // The boss's time comes at once, as it does 300 m into the zone.
            controller.GetBossCountdown().Start();
        }
        if (!segmentsStarted && controller.GetBossCountdown().AreSegmentsStarted())
            segmentsAtStart = stats.GetTotalDistance() < kStartMetres;
        segmentsStarted = segmentsStarted || controller.GetBossCountdown().AreSegmentsStarted();
        if (game::Character* hero = controller.GetHero()) {
            if (++m_frame % 8 == 0) hero->SetEvent(game::CharacterEvents::Attack);
            stats.RefreshHealth();
        }
        game::Boss* boss = controller.GetBossCountdown().GetBoss();
        if (boss != nullptr && boss->GetBossType() == m_bossType && InView(boss) && boss->getPositionY() > -1000.0f) {
            met = true;
            // An adventure level's boss is in view almost at once: it gets longer to come into its place.
            if (++m_inView == (m_adventure ? 150 : 45) && !m_held) {
                m_held = true;
                controller.Pause();
            }
        }
    }
    bool segmentsStarted = false;
    bool met = false;
    bool adventureBoss = false;    // the adventure level names this boss
    bool segmentsAtStart = false;  // its boss segments began with the level
    static constexpr float kStartMetres = 20.0f;

private:
    // Inside the window itself (a boss's own on-screen area may reach beyond it).
    static bool InView(game::Boss* boss) {
        const engine::CCPoint at = boss->convertToWorldSpace(engine::CCPoint(0.0f, 0.0f));
        const engine::CCSize window = game::ScreenUtils::GetScreenSize();
        return at.x >= 0.0f && at.x <= window.width - 0.5f * boss->getContentSize().width;
    }

    int m_bossType;
    bool m_adventure;
    bool m_started = false;
    bool m_held = false;
    int m_frame = 0;
    int m_inView = 0;
};

class BossScreenshotsTest : public testsupport::GameWorldTest {
protected:
    // The run in the zone (or the adventure level of the index) meets the boss; true when it came
    // into view.
    bool Run(int zone, int bossType, const std::string& name, int adventureLevel = -1) {
        testsupport::ScopedGameWorld world(7);
        if (adventureLevel < 0) game::CharacterData::Instance().SetLastSurvivalZone(zone);
        const std::string picture = world.data().file(name + ".png");
        bool met = false;
        {
            app::StartupServices survival;
            AdventureServices adventure(adventureLevel);
            app::AppDelegate application(adventureLevel >= 0 ? static_cast<app::StartupServices&>(adventure) : survival);
            application.SetStartSurvival(true);
            engine::DesktopRunOptions options;
            options.headless = true;
            options.frames = 1500;
            options.screenshot = picture;
            application.setRunOptions(options);
            auto* probe = new BossProbe(bossType, adventureLevel >= 0);
            engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
            EXPECT_EQ(application.run(), 0);
            engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
            EXPECT_TRUE(probe->segmentsStarted) << name;
            if (adventureLevel >= 0) {
                EXPECT_TRUE(probe->adventureBoss) << name;
                EXPECT_TRUE(probe->segmentsAtStart) << name << ": the level starts with its boss";
            }
            met = probe->met;
            probe->release();
        }
        engine::CCImage image;
        EXPECT_TRUE(image.initWithImageFile(picture.c_str())) << picture;
        if (const char* keep = std::getenv("BOSS_SHOTS_DIR"))
            std::filesystem::copy_file(picture, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return met;
    }
};

// One run per boss, each its own test: every run renders its frames in software, and as separate
// tests they spread over the test runner's jobs instead of queuing in one process.
struct BossCase {
    int zone;        // the survival zone (survival runs)
    int levelIndex;  // the adventure level, or -1 for a survival run
    int bossType;
    const char* name;
};

// Names the case in test listings (instead of its bytes).
void PrintTo(const BossCase& c, std::ostream* os) { *os << c.name; }

class BossRunTest : public BossScreenshotsTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossRunTest, TheRunMeetsItsBoss) {
    const BossCase& c = GetParam();
    EXPECT_TRUE(Run(c.zone, c.bossType, c.name, c.levelIndex)) << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<BossCase>& info) { return info.param.name; }

// A survival run meets each boss in its zone.
INSTANTIATE_TEST_SUITE_P(SurvivalRunInEachZone, BossRunTest,
                         ::testing::Values(BossCase{game::LevelCity, -1, game::BossGoblinCarriage, "goblin_carriage"},
                                           BossCase{game::LevelForest, -1, game::BossMinotaurus, "minotaur"},
                                           BossCase{game::LevelCave, -1, game::BossElectricEye, "electric_eye"},
                                           BossCase{game::LevelSwamp, -1, game::BossScorpion, "scorpion"}),
                         CaseName);

// Each adventure world's tenth level starts with its boss.
INSTANTIATE_TEST_SUITE_P(AdventureWorldsLastLevel, BossRunTest,
                         ::testing::Values(BossCase{0, 9, game::BossMinotaurus, "adventure_minotaur"},
                                           BossCase{0, 19, game::BossGoblinCarriage, "adventure_goblin_carriage"},
                                           BossCase{0, 29, game::BossElectricEye, "adventure_electric_eye"},
                                           BossCase{0, 39, game::BossScorpion, "adventure_scorpion"}),
                         CaseName);

}  // namespace
