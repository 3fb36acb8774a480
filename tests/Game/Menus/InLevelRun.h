#pragma once
// A headless run of the game as a player starts it with --survival (or an adventure level), driven by a timed input
// script (--input): the generated resource pack, the null renderer, the test's own flat segment
// (tests/fixtures/herorun, no enemies or traps) streamed after the start piece, and a probe on the
// engine's scheduler that lets the test look at the level and act on it after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "App/AppDelegate.h"
#include "App/StartupServices.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/UI/PopupWindow.h"
#include "Support/GameWorld.h"

namespace inlevel {

// The window is 1136 x 640 pixels: 568 x 320 design points, two pixels each.
constexpr int kPixelsPerPoint = 2;
constexpr int kWindowWidth = 1136, kWindowHeight = 640;

// The script's lines: touches in frame pixels, y down; `Point` takes design points, y up.
class Script {
public:
    Script& Tap(int frame, float x, float y) {
        const std::string at = Point(x, y);
        return Line(frame, "down 0 " + at).Line(frame + 2, "up 0 " + at);
    }
    // One finger held for `frames` frames.
    Script& Hold(int frame, int frames, float x, float y) {
        const std::string at = Point(x, y);
        return Line(frame, "down 0 " + at).Line(frame + frames, "up 0 " + at);
    }
    Script& Back(int frame) { return Line(frame, "back"); }
    Script& Line(int frame, const std::string& event) {
        m_text += std::to_string(frame) + " " + event + "\n";
        return *this;
    }
    const std::string& Text() const { return m_text; }
    static std::string Point(float x, float y) {
        return std::to_string(static_cast<int>(x * kPixelsPerPoint)) + " " +
               std::to_string(static_cast<int>(kWindowHeight - y * kPixelsPerPoint));
    }

private:
    std::string m_text;
};

// Where the HUD's pause button is, well inside it (design points).
inline constexpr float kPauseX = 558.f, kPauseY = 310.f;

class FlatServices : public app::StartupServices {
public:
    // `adventureLevel` 0 or more starts that adventure level in place of the survival run.
    // `flags` are the survival run's level flags (the tutorial's, say).
    explicit FlatServices(int adventureLevel = -1, int32_t flags = 0) : m_adventureLevel(adventureLevel), m_flags(flags) {}
    void StartSurvivalRun() override {
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(QUILL_TEST_FIXTURES) + "/herorun");
        game::TilesetRegistry::Instance().AddSpecial(kFolder, {kFlat});
        if (m_adventureLevel < 0 && m_flags == 0) {
            app::StartupServices::StartSurvivalRun();
            return;
        }
        game::TextureManager& textures = game::TextureManager::Instance();
        textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
        textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
        game::LoadLevelData();
        if (m_adventureLevel >= 0)
            game::LevelSession::Instance().StartAdventureLevel(m_adventureLevel, 0);
        else
            game::LevelSession::Instance().StartSurvival(game::CharacterData::Instance().GetLastSurvivalZone(), m_flags);
    }
    static void StreamFlat() {
        game::LevelSegmentStreamer& streamer = game::LevelSegmentStreamer::Instance();
        streamer.ClearTilesetSelection();
        streamer.SelectTilesets(kFolder, {kFlat});
        // The pieces a run asks for by kind stay: the bosses' and the level's end.
        streamer.SelectTilesets("release", {"BEE001", "BEE002", "BEE003", "BEE004", "BGC001", "BM001", "BS001", "E001"});
    }
    static constexpr const char* kFolder = "herorun";
    static constexpr const char* kFlat = "H002";

private:
    int m_adventureLevel;
    int32_t m_flags;
};

class Probe : public engine::CCObject {
public:
    void update(float) override {
        ++frame;
        if (onFrame) onFrame(frame);
    }
    int frame = 0;
    std::function<void(int)> onFrame;
};

class InLevelRun : public testsupport::GameWorldTest {
public:
    InLevelRun() : GameWorldTest(7) {}
    void SetUp() override {
        GameWorldTest::SetUp();
        // The desktop reports the simulator's class: the HUD's hold area holds the hero.
        m_platform->deviceClass = 1;
    }
    // Runs the game for `frames` frames with the script; `onFrame` sees the end of every frame.
    // `beforeStart` runs once the settings are loaded, before the level is made.
    int Run(const Script& script, int frames, std::function<void(int)> onFrame) {
        const std::string path = m_data.path().string() + "/input.txt";
        std::ofstream(path) << script.Text();
        FlatServices services(m_adventureLevel, m_startFlags);
        app::AppDelegate application(services);
        application.SetStartSurvival(true);
        engine::DesktopRunOptions options;
        options.headless = true;
        options.nullRenderer = true;
        options.frames = frames;
        options.inputScript = path;
        options.windowWidth = m_windowWidth;
        options.windowHeight = m_windowHeight;
        // IN_LEVEL_SHOTS=DIR renders on the GL renderer and keeps the last frame of each run as
        // DIR/<test name>.png, to look at.
        if (const char* shots = std::getenv("IN_LEVEL_SHOTS")) {
            options.nullRenderer = false;
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name
            options.screenshot = std::string(shots) + "/" + name + ".png";
        }
        application.setRunOptions(options);
        auto* probe = new Probe();
        bool selected = false;
        probe->onFrame = [&](int frame) {
            game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
            // The level has chosen its segments and built the start piece: stream flat ground. (The
            // HUD can come first: a selection made then is undone when the level chooses its own.)
            if (!selected && level != nullptr && level->GetLayers().GetHud() != nullptr &&
                !game::LevelSegmentStreamer::Instance().GetLiveSegments().empty()) {
                FlatServices::StreamFlat();
                selected = true;
            }
            if (onFrame) onFrame(frame);
        };
        engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
        scheduler->scheduleUpdateForTarget(probe, 1000, false);
        const int status = application.run();
        scheduler->unscheduleUpdateForTarget(probe);
        probe->release();
        return status;
    }
    // The running level when it is the scene on the stage, else null.
    static game::LevelBase* Level() {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        return level != nullptr && engine::CCDirector::sharedDirector()->getRunningScene() == level ? level : nullptr;
    }

    int m_adventureLevel = -1;  // set before Run to play that adventure level instead
    int32_t m_startFlags = 0;   // set before Run: the survival run's level flags
    // Set before Run for another window (the script's points still count two pixels each).
    int m_windowWidth = kWindowWidth, m_windowHeight = kWindowHeight;
};

}  // namespace inlevel
