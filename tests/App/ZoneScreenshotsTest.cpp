// A headless survival run in each of the four zones, pictured at a fixed frame: four visibly
// different levels, each with its own ground and background. Set ZONE_SHOTS_DIR to keep the
// pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Textures/CCImage.h"
#include "Engine/engine.h"
#include "Game/Environments/CaveBackground.h"
#include "Game/Environments/CityBackground.h"
#include "Game/Environments/ForestBackground.h"
#include "Game/Environments/SwampBackground.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/CharacterData.h"
#include "Support/GameWorld.h"

namespace {

struct Shot {
    std::vector<uint8_t> rgba;
    unsigned mostDrawCalls = 0;
    bool zoneBackground = false;
    int zone = 0;
};

// Mean absolute difference per channel of two pictures of one size.
double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

// Notes what level runs, frame by frame.
class LevelProbe : public engine::CCObject {
public:
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        zone = static_cast<int>(level->GetZone());
        game::BackgroundLayer* b = level->GetLayers().GetBackground();
        const bool kinds[] = {false, dynamic_cast<game::CityBackground*>(b) != nullptr,
                              dynamic_cast<game::ForestBackground*>(b) != nullptr,
                              dynamic_cast<game::CaveBackground*>(b) != nullptr,
                              dynamic_cast<game::SwampBackground*>(b) != nullptr};
        zoneBackground = zone >= 1 && zone <= 4 && kinds[zone];
        // The frame drawn before this update, with the level in view.
        if (engine::Renderer* renderer = engine::Renderer::current())
            mostDrawCalls = std::max(mostDrawCalls, renderer->lastFrameStats().drawCalls);
    }
    int zone = 0;
    bool zoneBackground = false;
    unsigned mostDrawCalls = 0;
};

class ZoneScreenshotsTest : public testsupport::GameWorldTest {
protected:
    // The game as --survival --frames N --screenshot runs it, with `zone` as the last survival zone.
    Shot Run(int zone) {
        Shot shot;
        testsupport::ScopedGameWorld world(7);
        game::CharacterData::Instance().SetLastSurvivalZone(zone);
        const std::string picture = world.data().file("zone.png");
        {
            app::StartupServices services;
            app::AppDelegate application(services);
            application.SetStartSurvival(true);
            engine::DesktopRunOptions options;
            options.headless = true;
            options.frames = 240;
            options.screenshot = picture;
            application.setRunOptions(options);
            auto* probe = new LevelProbe();
            engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(probe, 1000, false);
            EXPECT_EQ(application.run(), 0);
            engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(probe);
            shot.zone = probe->zone;
            shot.zoneBackground = probe->zoneBackground;
            shot.mostDrawCalls = probe->mostDrawCalls;
            probe->release();
        }
        engine::CCImage image;
        EXPECT_TRUE(image.initWithImageFile(picture.c_str())) << picture;
        shot.rgba = image.image().rgba;
        if (const char* keep = std::getenv("ZONE_SHOTS_DIR"))
            std::filesystem::copy_file(picture, std::filesystem::path(keep) / ("zone" + std::to_string(zone) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        return shot;
    }
};

TEST_F(ZoneScreenshotsTest, EachZoneLooksLikeItself) {
    std::vector<Shot> shots;
    for (int zone = 1; zone <= 4; ++zone) {
        shots.push_back(Run(zone));
        EXPECT_EQ(shots.back().zone, zone);
        EXPECT_TRUE(shots.back().zoneBackground) << zone;
        ASSERT_FALSE(shots.back().rgba.empty()) << zone;
        // The scenery draws through its batch nodes: the whole frame stays within 25 draw calls.
        std::printf("zone %d: at most %u draw calls a frame\n", zone, shots.back().mostDrawCalls);
        EXPECT_GT(shots.back().mostDrawCalls, 0u);
        EXPECT_LE(shots.back().mostDrawCalls, 25u) << zone;
    }
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(Difference(shots[a].rgba, shots[b].rgba), 10.0) << "zones " << a + 1 << " and " << b + 1;
}

}  // namespace
