// A survival run of each zone over a segment of the test's own that holds the zone's obstacle kinds
// in a row with goblin workers between them, drawn headless: the picture of each zone is written to
// the build folder (obstacles_<zone>.png) and the level holds the obstacles and the workers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/GameController.h"
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelData.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/TileMap.h"
#include "Game/Level/TilesetRegistry.h"
#include "Game/Obstacles/Gallows.h"
#include "Game/Obstacles/StaticObstacle.h"
#include "Game/Obstacles/Worker.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Support/FakePlatformService.h"
#include "Support/MemorySecureStore.h"
#include "Support/TempDir.h"

namespace {

constexpr const char* kFolder = "obstacles";

// A survival run of one zone that streams only that zone's showcase segment after the start piece.
class ShowcaseServices : public app::StartupServices {
public:
    ShowcaseServices(int zone, std::string segment) : m_zone(zone), m_segment(std::move(segment)) {}
    void StartSurvivalRun() override {
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(QUILL_TEST_FIXTURES) + "/obstacles");
        game::TilesetRegistry::Instance().AddSpecial(kFolder, {m_segment});
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::LoadLevelData();
        game::LevelSession::Instance().StartSurvival(m_zone, 0);
    }

private:
    int m_zone;
    std::string m_segment;
};

// Streams the showcase once the level runs, and counts what it holds at the last frame.
class ShowcaseProbe : public engine::CCObject {
public:
    explicit ShowcaseProbe(std::string segment) : m_segment(std::move(segment)) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || game::GameController::Instance().GetHero() == nullptr) return;
        if (!m_selected) {
            game::LevelSegmentStreamer& streamer = game::LevelSegmentStreamer::Instance();
            streamer.ClearTilesetSelection();
            streamer.SelectTilesets(kFolder, {m_segment});
            m_selected = true;
        }
        statics = gallows = workers = 0;
        for (game::GameObject* object : level->GetUpdateList()) {
            statics += dynamic_cast<game::StaticObstacle*>(object) != nullptr ? 1 : 0;
            gallows += dynamic_cast<game::Gallows*>(object) != nullptr ? 1 : 0;
            workers += dynamic_cast<game::Worker*>(object) != nullptr ? 1 : 0;
        }
    }
    int statics = 0, gallows = 0, workers = 0;

private:
    std::string m_segment;
    bool m_selected = false;
};

class ZoneShowcase : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine::CCDirector::sharedDirector()->resetForTesting();
        m_view = engine::CCDirector::sharedDirector()->getOpenGLView();
        game::SetWritableFolder(m_data.path().string() + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot(QUILL_RESOURCES_DIR);
        game::Random::SeedForTesting(3);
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
        game::ISecurePersister::SetInstance(nullptr);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({});
        engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    testsupport::TempDir m_data;
    engine::CCEGLView* m_view = nullptr;
    testsupport::ScopedPlatformService m_platform;
};

TEST_P(ZoneShowcase, TheZonesObstaclesAndWorkersStandInTheRun) {
    const int zone = GetParam();
    const char* names[] = {"", "city", "forest", "cave", "swamp"};
    const std::string segment = "O00" + std::to_string(zone);
    const std::string shot = std::string(QUILL_BUILD_DIR) + "/obstacles_" + names[zone] + ".png";
    std::filesystem::remove(shot);

    ShowcaseServices services(zone, segment);
    app::AppDelegate application(services);
    application.SetStartSurvival(true);
    engine::DesktopRunOptions options;
    options.headless = true;
    options.frames = 460;
    options.screenshot = shot;
    application.setRunOptions(options);
    auto* probe = new ShowcaseProbe(segment);
    engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
    scheduler->scheduleUpdateForTarget(probe, 1000, false);
    const int status = application.run();
    scheduler->unscheduleUpdateForTarget(probe);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GE(probe->statics, 2) << names[zone];
    EXPECT_EQ(probe->gallows, 1) << names[zone];
    EXPECT_GE(probe->workers, 3) << names[zone];
    probe->release();
}

INSTANTIATE_TEST_SUITE_P(EveryZone, ZoneShowcase,
                         ::testing::Values(game::LevelCity, game::LevelForest, game::LevelCave, game::LevelSwamp));

}  // namespace
