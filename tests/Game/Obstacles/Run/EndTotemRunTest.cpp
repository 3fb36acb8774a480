// The first level of the first adventure world, run headless from its start to its end: the hero
// runs the level's segments, reaches the end segment's totem, is stopped, touches it, is taken
// away, and the level is completed; the saved progress, read back from its file, holds the level
// as completed with its stars and the next level unlocked.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelData.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/TileMap.h"
#include "Game/Level/TilesetRegistry.h"
#include "Game/Obstacles/EndTotem.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/LevelProgress.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Support/FakePlatformService.h"
#include "Support/MemorySecureStore.h"
#include "Support/TempDir.h"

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
        for (game::GameObject* object : level->GetObjectsByType("GameObject")) {
            auto* totem = dynamic_cast<game::EndTotem*>(object);
            if (totem == nullptr) continue;
            seen = true;
            active = active || totem->IsActive();
            if (totem->IsHeroStopRequested() && stopFrame == 0) {
                stopFrame = frame;
                if (hero != nullptr) stopDistance = totem->getPositionX() - hero->getPositionX();
            }
            if (totem->IsTouchStarted() && touchFrame == 0) touchFrame = frame;
            if (totem->IsEffectFrameHandled() && teleportFrame == 0) teleportFrame = frame;
        }
        if (level->IsLevelFinished() && finishedFrame == 0) {
            finishedFrame = frame;
            if (hero != nullptr && hero->GetSkeleton() != nullptr) heroOpacity = hero->GetSkeleton()->getOpacity();
        }
        JumpGaps(level, hero);
        if (hero != nullptr && std::getenv("TOTEM_RUN_TRACE") && frame % 300 == 0)
            std::printf("frame %d hero x %.0f state %d\n", frame, hero->getPositionX(), hero->GetCurrentStateId());
    }
    // The player's one part: a jump where the ground ahead ends.
    void JumpGaps(game::LevelBase* level, game::Character* hero) {
        if (hero == nullptr || hero->GetCurrentStateId() != game::CharStateMove || hero->GetBody() == nullptr) return;
        const b2Vec2 at = hero->GetBody()->GetPosition();
        const b2Vec2 ahead(at.x + kLookAhead, at.y);
        float distance = 0.0f;
        if (!level->RayCastGround(ahead, ahead - b2Vec2(0.0f, 3.0f), distance)) {
            if (game::HeroController* input = game::HeroController::Instance()) input->OnSwipe(game::SwipeDirection::Up);
            ++jumps;
        }
    }
    static constexpr float kLookAhead = 1.6f;  // metres

    int frame = 0;
    int jumps = 0;
    bool seen = false;
    bool active = false;
    int stopFrame = 0;
    float stopDistance = 0.0f;
    int touchFrame = 0;
    int teleportFrame = 0;
    int finishedFrame = 0;
    int heroOpacity = -1;
};

class EndTotemRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        m_view = engine::CCDirector::sharedDirector()->getOpenGLView();
        game::SetWritableFolder(m_data.path().string() + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        game::Random::SeedForTesting(5);
    }
    void TearDown() override {
        game::LevelSession::Instance().LeaveLevel();
        engine::CCDirector::sharedDirector()->resetForTesting();
        engine::CCDirector::sharedDirector()->setOpenGLView(m_view);
        for (const std::string& path : game::TilesetRegistry::Instance().GetRegistered())
            game::TileMap::AddToCache(path, nullptr);
        game::TilesetRegistry::Instance().Clear();
        game::ParticleBatchRegistry::Instance().Clear();
        game::FTCCharacter::ClearPrototypeCache();
        game::FTCSettings::ClearCache();
        // The sheets go with their textures: a later run that draws loads them again.
        for (int group = 0; group <= 8; ++group) game::TextureManager::Instance().ReleaseGroup(group);
        engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
        game::GameProgress::DestroyInstance();
        game::ISecurePersister::SetInstance(nullptr);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    testsupport::TempDir m_data;
    engine::CCEGLView* m_view = nullptr;
    testsupport::ScopedPlatformService m_platform;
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

}  // namespace
