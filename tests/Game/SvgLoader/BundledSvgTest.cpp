/*
 * Checks that the game's own drawings can serve it: the trap outlines of level.svg become physics
 * bodies, and the three world map files hold the expected marks within the map's bounds. The
 * fixture points the shared file utilities at the built resource pack and starts a physics world,
 * then puts the earlier paths back. Read() loads one file into a ready container, which the tests
 * query by id, group or index. Loading problems reach the fake platform service, so both tests
 * also require its report list to be empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/engine.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/SvgLoader/ElementContainer.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Support/FakePlatformService.h"

using namespace game;

namespace {

// The game's own SVG files, read from the built resource pack as the game reads them.
class BundledSvgTest : public ::testing::Test {
protected:
    // The file utilities are a process-wide singleton, so the old root and search paths are kept
    // for TearDown() before they are replaced. The cache is purged after the change, so that names
    // looked up earlier do not answer for the new folders.
    void SetUp() override {
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        m_root = files->getResourceRoot();
        m_paths = files->getSearchPaths();
        files->setResourceRoot(QUILL_RESOURCES_DIR);
        files->setSearchPaths({"ipad"});
        files->purgeCachedEntries();
        PhysicsWorld::Reset();
    }
    void TearDown() override {
        PhysicsWorld::Destroy();
        engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
        files->setResourceRoot(m_root);
        files->setSearchPaths(m_paths);
        files->purgeCachedEntries();
    }
    static std::unique_ptr<ElementContainer> Read(const std::string& name) {
        auto container = std::make_unique<ElementContainer>();
        // Lookups assert that the container is inited, so it has to be marked before a test
        // queries it.
        container->SetInited();
        SvgLoader::Load(name, *container);
        return container;
    }
    testsupport::ScopedPlatformService m_platform;
    std::string m_root;
    std::vector<std::string> m_paths;
};

}  // namespace

TEST_F(BundledSvgTest, TrapOutlinesBuildTheirBodies) {
    auto shapes = Read("level.svg");
    EXPECT_FLOAT_EQ(shapes->GetHeight(), 150.f);
    for (const char* trap : {"saw", "smasher", "rotatingblades"}) {
        SCOPED_TRACE(trap);
        const XmlElement* origin = shapes->GetElementById(trap);
        ASSERT_NE(origin, nullptr);
        EXPECT_NE(origin->GetPosition().x, 0.f);  // centring uses the origin only when both are non-zero
        EXPECT_NE(origin->GetPosition().y, 0.f);
        const auto* pieces = shapes->GetElementGroup(trap);
        ASSERT_NE(pieces, nullptr);
        ASSERT_FALSE(pieces->empty());
        // The constructor takes piece 0, which is why the loop below starts at 1; starting at 0
        // would add that outline twice and upset the fixture count.
        PhxTrapBody body(b2_kinematicBody, (*pieces)[0].get(), origin, 0x0100, 0.f);
        for (size_t i = 1; i < pieces->size(); ++i) body.AddSvgShape((*pieces)[i].get(), origin);
        PhxEntity entity(PhxKindTrap, nullptr);
        entity.CreateBody(body);
        int fixtures = 0;
        for (b2Fixture* f = entity.GetBody()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
        EXPECT_EQ(fixtures, static_cast<int>(pieces->size()));  // every piece is a usable outline
    }
    EXPECT_NE(shapes->GetElementById("smasher_trigger"), nullptr);
    EXPECT_NE(shapes->GetElementById("rotatingblades_trigger"), nullptr);
    // gtest evaluates the streamed message only when the check fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(m_platform->reports.empty()) << m_platform->reports.front().reason;
}

TEST_F(BundledSvgTest, TheWorldMapHasABannerPerLevelItsLocksAndItsPath) {
    auto banners = Read("map_banners.svg");
    auto locks = Read("map_locks.svg");
    auto dots = Read("map_path.svg");
    EXPECT_EQ(banners->GetElementCount(), 40);
    EXPECT_EQ(locks->GetElementCount(), 4);
    int withId = 0;
    // Marks without an id add 0: the total number of path marks is left open, and just those with
    // an id are pinned to 42.
    for (int i = 0; i < dots->GetElementCount(); ++i) withId += dots->GetElement(i)->GetId().empty() ? 0 : 1;
    EXPECT_EQ(withId, 42);
    // Every mark lies on the map picture (2770 units high, about 3809 wide).
    for (const ElementContainer* c : {banners.get(), locks.get(), dots.get()}) {
        EXPECT_FLOAT_EQ(c->GetHeight(), 2770.f);
        for (int i = 0; i < c->GetElementCount(); ++i) {
            const b2Vec2 p = c->GetElement(i)->GetPosition();
            EXPECT_GT(p.x, 0.f);
            EXPECT_LT(p.x, 3809.f);
            EXPECT_GT(p.y, 0.f);
            EXPECT_LT(p.y, 2770.f);
        }
    }
    EXPECT_TRUE(m_platform->reports.empty());
}
