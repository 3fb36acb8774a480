#pragma once
// Engine set-up for level tests: 480 x 320 design points (32 points per metre), the shipped asset
// scale, and the fixture bundle tests/fixtures/level as the resource root.
#include <string>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/FakePlatformService.h"

namespace leveltest {

constexpr float kAssetScale = 0.140625f;  // 0.3 / (1024 / 480): a 256-pixel tile is 36 points

class LevelTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::ScreenUtils::ResetForTesting();
        game::ScreenUtils::Init();
        game::ScreenUtils::ResourceScale = kAssetScale;
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        files->setResourceRoot(std::string(QUILL_TEST_FIXTURES) + "/level");
        files->setSearchPaths({""});
        files->purgeCachedEntries();
    }
    void TearDown() override {
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(m_root);
        files->setSearchPaths(m_paths);
        files->purgeCachedEntries();
        game::ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }

    testsupport::ScopedPlatformService m_platform;
    std::string m_root;
    std::vector<std::string> m_paths;
};

}  // namespace leveltest
