/*
 * Loads sprite sheets written to a temporary directory and checks which frames and textures the
 * two shared caches hold afterwards. Frame2 and Sheet build the plist text, and SetUp writes two
 * sheets that both name "hero/jump", along with their images. The tests then add, remove and purge
 * through the caches and compare names, order and sizes. Content scale 2 halves the pixel values
 * of the files, and because the caches and settings are shared by the process, TearDown empties
 * and resets them.
 */
#include "Engine/Sprites/CCSpriteFrameCache.h"

#include <gtest/gtest.h>

#include "Engine/Base/CCAutoreleasePool.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/Files/CCFileUtils.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"
#include "Engine/Textures/Image.h"
#include "Support/TempDir.h"

namespace {

// Gives one entry of the "frames" dictionary. Rect, offset and source size are passed as ready
// brace notation, in pixels.
std::string Frame2(const char* name, const char* rect, bool rotated, const char* offset, const char* source) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>";
}

// The texture name is given without a directory, and the loader finds it beside the plist:
// "hero.png" in sheets/hero.plist is sheets/hero.png.
std::string Sheet(const std::string& frames, const char* texture, int format = 2) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>frames</key><dict>") +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>\n";
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CCDirector::sharedDirector()->setContentScaleFactor(2);  // pixels per point
        auto* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(m_dir.str());
        // Lets the tests say "sheets/hero.plist" for a file that lies under "ipad/sheets".
        files->setSearchPaths({"ipad"});
        files->purgeCachedEntries();
        std::filesystem::create_directories(m_dir.path() / "ipad" / "sheets");
        // Sized for the larger image. The 16x16 one reads only the first 1024 of these 8192 bytes.
        std::vector<uint8_t> rgba(64 * 32 * 4, 255);
        ASSERT_TRUE(engine::SavePng(m_dir.file("ipad/sheets/hero.png"), rgba.data(), 64, 32, false));
        ASSERT_TRUE(engine::SavePng(m_dir.file("ipad/sheets/other.png"), rgba.data(), 16, 16, false));
        // The names are deliberately out of alphabetical order here, so a cache that sorted them
        // could not pass for one that keeps file order.
        write("ipad/sheets/hero.plist",
              Sheet(Frame2("hero/run_2", "{{0,0},{20,10}}", false, "{1,-1}", "{24,12}") +
                        Frame2("hero/run_1", "{{20,0},{10,20}}", true, "{0,0}", "{20,10}") +
                        Frame2("hero/jump", "{{40,0},{8,8}}", false, "{0,0}", "{8,8}"),
                    "hero.png"));
        write("ipad/sheets/other.plist", Sheet(Frame2("hero/jump", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
                                                   Frame2("coin", "{{4,4},{4,4}}", false, "{0,0}", "{4,4}"),
                                               "other.png"));
        m_cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    }
    void TearDown() override {
        // Frames hold their textures, so they go before the texture cache is emptied.
        m_cache->removeSpriteFrames();
        engine::CCTextureCache::sharedTextureCache()->removeAllTextures();
        engine::CCDirector::sharedDirector()->setContentScaleFactor(1);
        engine::CCFileUtils::sharedFileUtils()->setSearchPaths({""});
        engine::CCFileUtils::sharedFileUtils()->setResourceRoot("");
    }
    void write(const char* name, const std::string& text) {
        // A failed ASSERT returns from this helper only. The calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file(name), text));
    }

    testsupport::TempDir m_dir;
    engine::CCSpriteFrameCache* m_cache = nullptr;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, LoadsFramesInFileOrderWithPixelsConvertedToPoints) {
    EXPECT_FALSE(engine::CCTextureCache::sharedTextureCache()->textureForKey("sheets/hero.png"));
    m_cache->addSpriteFramesWithFile("sheets/hero.plist");
    EXPECT_TRUE(engine::CCTextureCache::sharedTextureCache()->textureForKey("sheets/hero.png"))
        << "the texture is cached under its resolved path; the bare name finds it";
    EXPECT_EQ(m_cache->getSpriteFrameNames(), (std::vector<std::string>{"hero/run_2", "hero/run_1", "hero/jump"}));
    EXPECT_EQ(m_cache->getSpriteFrameNames("hero/run"), (std::vector<std::string>{"hero/run_2", "hero/run_1"}));

    engine::CCSpriteFrame* run2 = m_cache->spriteFrameByName("hero/run_2");
    ASSERT_TRUE(run2);
    // Pixels halve to points: width 20 gives 10, offset 1 gives 0.5 and source width 24 gives 12.
    EXPECT_FLOAT_EQ(run2->getRect().size.width, 10);
    EXPECT_FLOAT_EQ(run2->getOffset().x, 0.5f);
    EXPECT_FLOAT_EQ(run2->getOriginalSize().width, 12);
    EXPECT_TRUE(m_cache->spriteFrameByName("hero/run_1")->isRotated());
    EXPECT_FALSE(m_cache->spriteFrameByName("missing"));

    auto* sprite = engine::CCSprite::createWithSpriteFrameName("hero/run_2");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 12) << "the untrimmed size";
    EXPECT_FLOAT_EQ(sprite->getContentSize().height, 6);
}

TEST_F(SpriteFrameCacheTest, FirstSheetWinsAndReloadingFollowsTheLoadedSet) {
    m_cache->addSpriteFramesWithFile("sheets/hero.plist");
    m_cache->addSpriteFramesWithFile("sheets/other.plist");
    engine::CCTexture2D* heroTexture = engine::CCTextureCache::sharedTextureCache()->textureForKey("sheets/hero.png");
    EXPECT_EQ(m_cache->spriteFrameByName("hero/jump")->getTexture(), heroTexture) << "a cached name keeps its frame";
    // From the second sheet only "coin" is new, so it alone is appended.
    EXPECT_EQ(m_cache->getSpriteFrameNames().back(), "coin");

    // Removing a sheet removes every frame its plist names, even one another sheet provided.
    m_cache->removeSpriteFramesFromFile("sheets/other.plist");
    EXPECT_FALSE(m_cache->spriteFrameByName("hero/jump"));
    EXPECT_FALSE(m_cache->spriteFrameByName("coin"));
    EXPECT_TRUE(m_cache->spriteFrameByName("hero/run_1"));
    EXPECT_FALSE(m_cache->isSheetLoaded("sheets/other.plist"));

    // Adding an already loaded sheet is skipped...
    m_cache->addSpriteFramesWithFile("sheets/hero.plist");
    // hero.plist still counts as loaded, so the call above did nothing and the frame lost with the
    // other sheet stays missing.
    EXPECT_FALSE(m_cache->spriteFrameByName("hero/jump"));
    // ...until an unused frame is dropped, which lets every sheet load again.
    auto* keep = m_cache->spriteFrameByName("hero/run_1");
    // A second reference beside the cache's own is what makes this frame count as used.
    keep->retain();
    // Drops the references the autorelease pool still holds. Without this the other frames would
    // look used as well and survive the next call.
    engine::CCPoolManager::sharedPoolManager()->pop();  // the end of a frame
    m_cache->removeUnusedSpriteFrames();
    EXPECT_EQ(m_cache->getSpriteFrameNames(), (std::vector<std::string>{"hero/run_1"}));
    m_cache->addSpriteFramesWithFile("sheets/hero.plist");
    // hero/run_1 never left and keeps its place, while the other two are added behind it in file
    // order.
    EXPECT_EQ(m_cache->getSpriteFrameNames(), (std::vector<std::string>{"hero/run_1", "hero/run_2", "hero/jump"}))
        << "re-added frames go to the end";
    keep->release();

    // A sheet that cannot be read adds nothing and does not crash.
    m_cache->addSpriteFramesWithFile("sheets/missing.plist");
    // Breaks off in the middle of the dictionary, so parsing has to fail. The count of 3 below
    // shows that neither bad sheet changed the cache.
    write("ipad/sheets/broken.plist", "<plist><dict><key>frames</key>");
    m_cache->addSpriteFramesWithFile("sheets/broken.plist");
    EXPECT_EQ(m_cache->getSpriteFrameNames().size(), 3u);
}

TEST_F(SpriteFrameCacheTest, UnusedTexturesGoAndUsedOnesStay) {
    auto* cache = engine::CCTextureCache::sharedTextureCache();
    ASSERT_TRUE(cache->addImage("sheets/hero.png"));
    ASSERT_TRUE(cache->addImage("sheets/other.png"));
    EXPECT_EQ(cache->addImage("sheets/hero.png"), cache->textureForKey("sheets/hero.png"));
    // Nothing here makes a frame of hero.png, so the purge may take that texture but not this one.
    m_cache->addSpriteFramesWithFile("sheets/other.plist");  // frames hold other.png
    engine::CCDirector::sharedDirector()->purgeCachedData();
    EXPECT_FALSE(cache->textureForKey("sheets/hero.png"));
    EXPECT_TRUE(cache->textureForKey("sheets/other.png"));
    EXPECT_FALSE(cache->addImage("sheets/none.png"));
    EXPECT_EQ(cache->addImage("sheets/other.png")->getContentSize().width, 8) << "16 pixels at content scale 2";
}

TEST_F(SpriteFrameCacheTest, NamesByPrefixKeepTheCacheOrderThroughRemovalsAndReplacements) {
    engine::CCTexture2D* texture = engine::CCTextureCache::sharedTextureCache()->addImage("sheets/hero.png");
    ASSERT_TRUE(texture);
    // The frames are all alike, since only names and their order matter in this test.
    const auto add = [&](const char* name) {
        m_cache->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(texture, engine::CCRect(0, 0, 4, 4)), name);
    };
    for (const char* name : {"b/2", "a", "b/1", "b", "ba", "b/10", "\xc3\xa9t\xc3\xa9", "B/1"}) add(name);
    // Removing and adding again moves a name to the end, whereas adding a name that is present
    // swaps the frame and keeps the position.
    m_cache->removeSpriteFrameByName("b/1");
    add("b/1");  // back at the end
    add("ba");   // replaced where it stands
    // Matching is by bytes and case, and results come in cache order, not sorted. "b/1" therefore
    // finds "b/10" first, because "b/1" itself was added again last. "b/10x" and "bb" cover
    // prefixes that are longer than a name or fall between names.
    const struct {
        const char* prefix;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"b/2", "a", "b", "ba", "b/10", "\xc3\xa9t\xc3\xa9", "B/1", "b/1"}},
        {"b", {"b/2", "b", "ba", "b/10", "b/1"}},
        {"b/", {"b/2", "b/10", "b/1"}},
        {"b/1", {"b/10", "b/1"}},
        {"b/10", {"b/10"}},
        {"b/10x", {}},
        {"ba", {"ba"}},
        {"bb", {}},
        {"a", {"a"}},
        {"B", {"B/1"}},
        {"\xc3", {"\xc3\xa9t\xc3\xa9"}},  // byte-wise, inside a character
        {"zzz", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(m_cache->getSpriteFrameNames(c.prefix), c.names) << "prefix " << c.prefix;

    // Frames dropped with their texture leave the prefix ranges too.
    m_cache->removeSpriteFramesFromTexture(texture);
    EXPECT_EQ(m_cache->getSpriteFrameNames("b"), std::vector<std::string>{});
    // A lookup after the mass removal must find the new name alone, with no old "b" names coming
    // back.
    add("b/3");
    EXPECT_EQ(m_cache->getSpriteFrameNames("b"), std::vector<std::string>{"b/3"});
}
