#include "Engine/Textures/CCTextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Files/CCFileUtils.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/Image.h"
#include "Support/TempDir.h"

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(m_dir.str());
        files->setSearchPaths({"ipad"});
        files->purgeCachedEntries();
        std::filesystem::create_directories(m_dir.path() / "ipad");
        std::vector<uint8_t> rgba(48 * 20 * 4, 200);
        ASSERT_TRUE(engine::SavePng(m_dir.file("ipad/zone.png"), rgba.data(), 48, 20, false));
        m_cache = engine::CCTextureCache::sharedTextureCache();
    }
    void TearDown() override {
        m_cache->removeAllTextures();
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({""});
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot("");
    }

    testsupport::TempDir m_dir;
    engine::CCTextureCache* m_cache = nullptr;
};

// A picture decoded ahead on a worker becomes the same texture addImage would have made, once.
TEST_F(TextureCacheTest, APrefetchedPictureBecomesItsTexture) {
    m_cache->prefetchImage("zone.png");
    m_cache->prefetchImage("zone.png");  // one decode
    EXPECT_TRUE(m_cache->isPrefetched("zone.png"));
    EXPECT_FALSE(m_cache->isPrefetched("other.png"));
    engine::CCTexture2D* texture = m_cache->addImage("zone.png");
    EXPECT_FALSE(m_cache->isPrefetched("zone.png")) << "taken by addImage";
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 48u);
    EXPECT_EQ(texture->getPixelsHigh(), 20u);
    EXPECT_FALSE(m_cache->isPrefetching());
    EXPECT_EQ(m_cache->addImage("zone.png"), texture);
    EXPECT_EQ(m_cache->count(), 1u);

    // Cached already: nothing is started.
    m_cache->prefetchImage("zone.png");
    EXPECT_FALSE(m_cache->isPrefetching());
}

// A file that cannot be read fails at addImage as it would without the prefetch, and a decode
// nobody asked for is dropped with the textures.
TEST_F(TextureCacheTest, PrefetchFailuresAndUnclaimedDecodes) {
    std::filesystem::create_directories(m_dir.path() / "ipad");
    std::FILE* bad = std::fopen(m_dir.file("ipad/bad.png").c_str(), "wb");
    ASSERT_NE(bad, nullptr);
    std::fputs("not a picture", bad);
    std::fclose(bad);
    for (const char* name : {"bad.png", "missing.png"}) {
        m_cache->prefetchImage(name);
        EXPECT_EQ(m_cache->addImage(name), nullptr) << name;
    }
    EXPECT_EQ(m_cache->count(), 0u);

    m_cache->prefetchImage("zone.png");
    m_cache->removeAllTextures();
    EXPECT_FALSE(m_cache->isPrefetching());
    EXPECT_NE(m_cache->addImage("zone.png"), nullptr);  // decoded again, on this thread
}

}  // namespace
