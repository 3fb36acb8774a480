// The end totem in headless runs. The first level of the first adventure world, from its start to
// its end: the hero runs the level's segments, reaches the end segment's totem, is stopped, touches
// it, is taken away, and the level is completed; the saved progress, read back from its file, holds
// the level as completed with its stars and the next level unlocked. Survival runs sent to their end
// segment at once: with the boss killed the totem calms the enemies as the hero nears, takes him
// away (a pause in his fade-out holds it until the last resume) and the next zone starts; with the
// boss escaped it strikes him down with lightning and names itself as his killer; a boss killed
// while the hero brakes before it still lets it take him away.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Obstacles/EndTotem.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/LevelProgress.h"
#include "Support/GameWorld.h"

namespace {

constexpr int kFirstLevel = 0;  // world 1, level 1

// The start-up of a command-line run that opens the first adventure level instead of a survival run.
class AdventureServices : public app::StartupServices {
public:
    void StartSurvivalRun() override {
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::LoadLevelData();
        game::LevelSession::Instance().StartAdventureLevel(kFirstLevel, 0);
    }
};

// Follows the totem of the running level and the end of the level.
class TotemProbe : public engine::CCObject {
public:
    void update(float) override {
        ++frame;
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr) return;
        game::Character* hero = game::GameController::Instance().GetHero();
        for (game::GameObject* object : level->GetObjectRegistry().GetObjectsByType("GameObject")) {
            auto* totem = dynamic_cast<game::EndTotem*>(object);
            if (totem == nullptr) continue;
            seen = true;
            active = active || totem->IsActive();
            if (totem->IsHeroStopRequested() && stopFrame == 0) {
                stopFrame = frame;
                if (hero != nullptr) stopDistance = totem->getPositionX() - hero->getPositionX();
            }
            if (totem->IsTouchStarted() && touchFrame == 0) {
                touchFrame = frame;
                activeAtTouch = totem->IsActive();
            }
            if (totem->IsEffectFrameHandled() && teleportFrame == 0) teleportFrame = frame;
        }
        if (level->GetMenus().IsLevelFinished() && finishedFrame == 0) {
            finishedFrame = frame;
            if (hero != nullptr && hero->GetSkeleton() != nullptr) heroOpacity = hero->GetSkeleton()->getOpacity();
        }
        Hop(hero);
        if (hero != nullptr && std::getenv("TOTEM_RUN_TRACE") && frame % 300 == 0)
            std::printf("frame %d hero x %.0f state %d\n", frame, hero->getPositionX(), hero->GetCurrentStateId());
    }
    // The player's one part: he jumps whenever he runs on the ground, over the gaps, traps and
    // enemies of the level alike (he does not fight).
    void Hop(game::Character* hero) {
        if (hero == nullptr || hero->GetCurrentStateId() != game::CharStateMove) return;
        if (game::HeroController* input = game::HeroController::Instance()) input->OnSwipe(game::SwipeDirection::Up);
        ++jumps;
    }

    int frame = 0;
    int jumps = 0;
    bool seen = false;
    bool active = false;
    bool activeAtTouch = false;  // what the touch decides by
    int stopFrame = 0;
    float stopDistance = 0.0f;
    int touchFrame = 0;
    int teleportFrame = 0;
    int finishedFrame = 0;
    int heroOpacity = -1;
};

// A survival run on flat ground (the hero runs' own flat piece) whose next segment is the end.
class SurvivalEndServices : public app::StartupServices {
public:
    void StartSurvivalRun() override {
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(QUILL_TEST_FIXTURES) + "/herorun");
        game::TilesetRegistry::Instance().AddSpecial(kFolder, {kFlat});
        app::StartupServices::StartSurvivalRun();
    }
    static constexpr const char* kFolder = "herorun";
    static constexpr const char* kFlat = "H002";
};

// Stands in for the live enemies of a run that has none, and counts how often they are calmed.
class CalmedEnemies : public game::IEnemyQueries {
public:
    bool IsAnyInRange(game::CharacterBase*) override { return false; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
    void ResetAllToIdle() override { ++resets; }
    int resets = 0;
};

// Sends the survival run to its end segment once the hero shows, the boss killed or escaped, and
// follows the totem, the hero's end and the zone that comes next. With `pauseFade` the level is
// paused twice the frame the hero's fade-out begins, and resumed once after 90 frames and once more
// after 180.
class SurvivalTotemProbe : public TotemProbe {
public:
    enum Boss { kKilled, kEscaped, kKilledAtTheStop };
    SurvivalTotemProbe(Boss boss, bool pauseFade) : m_boss(boss), m_pauseFade(pauseFade) {}
    void update(float dt) override {
        TotemProbe::update(dt);
        game::LevelSession& session = game::LevelSession::Instance();
        game::LevelBase* level = session.GetCurrentLevel();
        game::Character* hero = game::GameController::Instance().GetHero();
        if (level == nullptr || hero == nullptr) return;
        if (firstLevel == nullptr) {
            firstLevel = level;
            firstZone = session.GetCurrentLevelType();
            game::LevelSegmentStreamer& streamer = game::LevelSegmentStreamer::Instance();
            streamer.ClearTilesetSelection();
            streamer.SelectTilesets(SurvivalEndServices::kFolder, {SurvivalEndServices::kFlat});
            streamer.SelectTilesets("release", {"E001"});
            if (m_boss == kKilled)
                game::GameController::Instance().GetBossCountdown().OnKilled();  // which also asks for the end
            else
                game::GameController::Instance().GetBossCountdown().EndSegments();  // the boss ran out of its distance
        }
        if (level != firstLevel) {
            if (nextFrame == 0) {
                nextFrame = frame;
                nextZone = session.GetCurrentLevelType();
            }
            return;
        }
        if (hero->GetSkeleton() != nullptr) heroOpacity = hero->GetSkeleton()->getOpacity();
        lastState = hero->GetCurrentStateId();
        for (game::GameObject* object : level->GetObjectRegistry().GetObjectsByType("GameObject"))
            if (auto* totem = dynamic_cast<game::EndTotem*>(object)) m_totem = totem;
        if (m_totem != nullptr && enemies.resets > 0 && calmFrame == 0) {
            calmFrame = frame;
            calmDistance = std::abs(m_totem->getPositionX() - hero->getPositionX());
        }
        if (m_totem != nullptr && m_totem->IsHeroStopRequested() && resetsAtStop < 0) {
            resetsAtStop = enemies.resets;
            // Killed after all, while the hero brakes before the totem.
            if (m_boss == kKilledAtTheStop) game::GameController::Instance().GetBossCountdown().OnKilled();
        }
        // The death state hands the blow on to the ragdoll within the step.
        const int state = hero->GetCurrentStateId();
        if (m_totem != nullptr && (state == game::CharStateDeath || state == game::CharStateRagdoll) && deathFrame == 0) {
            deathFrame = frame;
            viaDeath = state == game::CharStateDeath || hero->GetStateMachine().GetPreviousStateId() == game::CharStateDeath;
            if (const auto* blow = hero->GetCurrentState()->GetDataAs<game::AttackData>())
                killedByTotem = blow->attacker == static_cast<game::IAttacker*>(m_totem);
        }
        if (m_pauseFade && teleportFrame > 0) {
            game::PauseRegistry& pauses = game::PauseRegistry::Instance();
            if (frame == teleportFrame) {
                pauses.PauseAll();
                pauses.PauseAll();
            } else if (frame == teleportFrame + 90) {
                opacityPaused = heroOpacity;
                pauses.ResumeAll();
            } else if (frame == teleportFrame + 180) {
                opacityHalfResumed = heroOpacity;
                pauses.ResumeAll();
            }
        }
    }

    game::LevelBase* firstLevel = nullptr;
    int firstZone = 0;
    int nextFrame = 0;
    int nextZone = 0;
    int deathFrame = 0;
    int lastState = 0;
    bool viaDeath = false;
    bool killedByTotem = false;
    int opacityPaused = -1;
    int opacityHalfResumed = -1;
    CalmedEnemies enemies;
    int calmFrame = 0;
    float calmDistance = 0.0f;  // design points between the hero and the totem
    int resetsAtStop = -1;

private:
    Boss m_boss;
    bool m_pauseFade;
    game::EndTotem* m_totem = nullptr;  // the first level's
};

class EndTotemRun : public testsupport::GameWorldTest {
protected:
    EndTotemRun() : GameWorldTest(5) {}

    // A headless survival run of `frames` frames sent to its end at once; the probe sees each frame.
    void RunSurvival(SurvivalTotemProbe* probe, int frames) {
        SurvivalEndServices services;
        app::AppDelegate application(services);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = true;
        options.frames = frames;
        application.setRunOptions(options);
        game::IEnemyQueries::SetInstance(&probe->enemies);
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(probe, 1000, false);
        const int status = application.run();
        scheduler->unscheduleUpdateForTarget(probe);
        game::IEnemyQueries::SetInstance(nullptr);
        EXPECT_EQ(status, 0);
    }
};

TEST_F(EndTotemRun, TheFirstLevelEndsAtItsTotemAndItsProgressIsSaved) {
    AdventureServices services;
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.nullRenderer = true;
    options.frames = 6000;
    application.setRunOptions(options);
    auto* probe = new TotemProbe();
    engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
    scheduler->scheduleUpdateForTarget(probe, 1000, false);
    const int status = application.run();
    scheduler->unscheduleUpdateForTarget(probe);
    ASSERT_EQ(status, 0);
    SCOPED_TRACE("stopped at frame " + std::to_string(probe->stopFrame) + ", touched at " +
                 std::to_string(probe->touchFrame) + ", finished at " + std::to_string(probe->finishedFrame));

    EXPECT_EQ(game::GameController::Instance().GetMode(), game::GameController::kModeAdventure);
    EXPECT_TRUE(probe->seen) << "the end segment's totem never came";
    EXPECT_TRUE(probe->active);
    ASSERT_GT(probe->stopFrame, 0) << "the hero was never stopped";
    EXPECT_LT(std::abs(probe->stopDistance), game::EndTotem::kStopDistance + 10.0f);
    ASSERT_GT(probe->touchFrame, probe->stopFrame);
    ASSERT_GT(probe->teleportFrame, probe->touchFrame);
    ASSERT_GT(probe->finishedFrame, probe->teleportFrame) << "the level never completed";
    EXPECT_EQ(probe->heroOpacity, 0);  // taken away before the menu came
    EXPECT_GT(probe->jumps, 0);
    probe->release();

    // What the level-finished menu saved, read back from the file.
    game::GameProgress::DestroyInstance();
    game::GameProgress& progress = game::GameProgress::Instance();
    progress.Init();
    const game::LevelProgress& first = progress.GetLevelProgress(kFirstLevel);
    EXPECT_EQ(first.state, game::LevelProgress::kCompleted);
    EXPECT_GE(first.Stars(), 1);
    EXPECT_NE(progress.GetLevelProgress(kFirstLevel + 1).state, game::LevelProgress::kLocked);
}

TEST_F(EndTotemRun, InSurvivalWithTheBossKilledTheTotemTakesTheHeroToTheNextZoneOnceTheLevelResumes) {
    const std::unique_ptr<SurvivalTotemProbe, void (*)(SurvivalTotemProbe*)> probe(
        new SurvivalTotemProbe(SurvivalTotemProbe::kKilled, true), [](SurvivalTotemProbe* p) { p->release(); });
    RunSurvival(probe.get(), 2400);
    SCOPED_TRACE("stopped at frame " + std::to_string(probe->stopFrame) + ", touched at " +
                 std::to_string(probe->touchFrame) + ", taken at " + std::to_string(probe->teleportFrame) +
                 ", next zone at " + std::to_string(probe->nextFrame));
    EXPECT_EQ(game::GameController::Instance().GetMode(), game::GameController::kModeSurvival);
    ASSERT_TRUE(probe->seen) << "the end segment's totem never came";
    EXPECT_TRUE(probe->activeAtTouch);
    ASSERT_GT(probe->stopFrame, 0) << "the hero was never stopped";
    EXPECT_LT(std::abs(probe->stopDistance), game::EndTotem::kStopDistance + 10.0f);
    // The enemies were calmed once, as the hero came within 400 points.
    EXPECT_EQ(probe->resetsAtStop, 1);
    ASSERT_GT(probe->calmFrame, 0);
    EXPECT_LT(probe->calmDistance, game::EndTotem::kCalmDistance);
    EXPECT_GT(probe->calmDistance, game::EndTotem::kCalmDistance - 10.0f);
    ASSERT_GT(probe->touchFrame, probe->stopFrame);
    ASSERT_GT(probe->teleportFrame, probe->touchFrame);
    EXPECT_EQ(probe->deathFrame, 0);
    // Paused twice, the fade-out and the zone's end wait for the second resume.
    EXPECT_GT(probe->opacityPaused, 0);
    EXPECT_GT(probe->opacityHalfResumed, 0);
    ASSERT_GT(probe->nextFrame, probe->teleportFrame + 180) << "the next zone never started";
    EXPECT_EQ(probe->heroOpacity, 0);  // taken away before the next zone came
    EXPECT_EQ(probe->nextZone, game::LevelSession::NextSurvivalType(probe->firstZone));
}

TEST_F(EndTotemRun, InSurvivalWithTheBossEscapedTheTotemStrikesTheHeroDown) {
    const std::unique_ptr<SurvivalTotemProbe, void (*)(SurvivalTotemProbe*)> probe(
        new SurvivalTotemProbe(SurvivalTotemProbe::kEscaped, false), [](SurvivalTotemProbe* p) { p->release(); });
    RunSurvival(probe.get(), 1800);
    SCOPED_TRACE("stopped at frame " + std::to_string(probe->stopFrame) + ", touched at " +
                 std::to_string(probe->touchFrame) + ", lightning at " + std::to_string(probe->teleportFrame) +
                 ", struck at " + std::to_string(probe->deathFrame) + ", hero state " + std::to_string(probe->lastState));
    ASSERT_TRUE(probe->seen) << "the end segment's totem never came";
    EXPECT_FALSE(probe->activeAtTouch);  // no particles on its head
    ASSERT_GT(probe->stopFrame, 0) << "the hero was never stopped";
    ASSERT_GT(probe->touchFrame, probe->stopFrame);
    ASSERT_GT(probe->deathFrame, probe->touchFrame) << "the hero was never struck";
    EXPECT_TRUE(probe->viaDeath);
    EXPECT_TRUE(probe->killedByTotem);
    EXPECT_EQ(probe->nextFrame, 0) << "the run went on to another zone";
    EXPECT_GT(probe->heroOpacity, 0);  // struck where he stood, not taken away
}

TEST_F(EndTotemRun, ABossKilledWhileTheHeroStopsAtTheTotemLetsItTakeHimAway) {
    const std::unique_ptr<SurvivalTotemProbe, void (*)(SurvivalTotemProbe*)> probe(
        new SurvivalTotemProbe(SurvivalTotemProbe::kKilledAtTheStop, false), [](SurvivalTotemProbe* p) { p->release(); });
    RunSurvival(probe.get(), 1800);
    ASSERT_GT(probe->stopFrame, 0) << "the hero was never stopped";
    EXPECT_TRUE(probe->activeAtTouch);  // its particles came with the kill
    EXPECT_EQ(probe->deathFrame, 0);
    EXPECT_GT(probe->nextFrame, probe->touchFrame) << "the next zone never started";
}

}  // namespace
