#pragma once
// Engine set-up for level tests: 480 x 320 design points (32 points per metre), the shipped asset
// scale, and the fixture bundle tests/fixtures/level, laid out in a folder of the test's own, as the
// resource root. The bundle keeps the connection piece as tilesets/connection_piece.tmx; the layout
// puts it where the game reads it, tilesets/special/connection.tmx.
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/FakePlatformService.h"
#include "Support/ScreenSetUp.h"
#include "Support/TempDir.h"

namespace leveltest {

constexpr float kAssetScale = 0.140625f;  // 0.3 / (1024 / 480): a 256-pixel tile is 36 points

class LevelTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetScreenUtils(kAssetScale);
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        namespace fs = std::filesystem;
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "level", m_bundle.path(), fs::copy_options::recursive);
        const fs::path tilesets = m_bundle.path() / "tilesets";
        fs::create_directories(tilesets / "special");
        fs::rename(tilesets / "connection_piece.tmx", tilesets / "special" / "connection.tmx");
        testsupport::UseResourceFiles(m_bundle.path().string(), {""});
    }
    void TearDown() override {
        testsupport::UseResourceFiles(m_root, m_paths);
        game::ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }

    testsupport::ScopedPlatformService m_platform;
    testsupport::TempDir m_bundle;
    std::string m_root;
    std::vector<std::string> m_paths;
};

}  // namespace leveltest
