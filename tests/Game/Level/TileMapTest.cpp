/*
 * Exercises TileMap from reading a .tmx file, through placing a segment and handing its outlines
 * and objects to the generators, to caching and release. Receiver implements both generator
 * interfaces and records what Build passes, while the fixture's m_platform->reports collects the
 * faults told along the way. Generators are registered on the TileMap class and not on one map, so
 * a test sets them before Create or Build, and they must be unregistered before the next test
 * runs. Expected positions rest on one sum: the segment's corner is the given point lowered by the
 * first edge height, and map-local points are added to that corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Level/Tiles/TileMap.h"
#include "LevelFixture.h"

using namespace game;

namespace {

// One recorded AddGroundObject call. It is filled by position from a braced list, and world and
// local share a type, so swapping those two fields would still compile and quietly exchange their
// values. props is a copy, so it stays readable after the call.
struct Handed {
    int kind;
    engine::CCPoint world, local;
    TileMap* segment;
    std::map<int, std::string> props;
};

class Receiver : public ICollisionGenerator, public IGroundObjectGenerator {
public:
    // An outline passed with skip set is not kept, but its segment is still noted, so lastSegment
    // follows each call while outlines may lag behind.
    void AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) override {
        if (!skip) outlines.push_back(points);
        lastSegment = segment;
    }
    void RemoveCollisions(TileMap*) override { ++removed; }
    void AddGroundObject(int kind, const engine::CCPoint world, const engine::CCPoint local, TileMap* segment,
                         const std::map<int, std::string> props) override {
        objects.push_back({kind, world, local, segment, props});
    }
    void SpawnGroundObjects() override { ++spawns; }
    SpriteGameObject* CreateSprite(const std::string&, int, int, TileMap*) override { return nullptr; }
    bool CanReleaseSegment(TileMap*) override { return releasable; }
    void ReleaseSegment(TileMap*) override { ++released; }

    std::vector<std::vector<b2Vec2>> outlines;
    std::vector<Handed> objects;
    TileMap* lastSegment = nullptr;
    int spawns = 0, removed = 0, released = 0;
    // False by default, so a registered receiver refuses release; that differs from the true that
    // CanReleaseSegment gives with no generators set.
    bool releasable = false;
};

class TileMapTest : public leveltest::LevelTest {
protected:
    // Receivers are locals of the test bodies and are already destroyed here. TearDown also runs
    // after an ASSERT has left a body early, so this reset is what keeps the next test from
    // calling through a dangling pointer.
    void TearDown() override {
        TileMap::ResetGenerators();
        leveltest::LevelTest::TearDown();
    }
};

TEST_F(TileMapTest, ReadsTheModelInDesignPointsWithYUp) {
    TileMap map("edge");
    EXPECT_EQ(map.GetName(), "edge");
    EXPECT_EQ(map.GetMapWidth(), 8);
    EXPECT_EQ(map.GetMapHeight(), 10);
    EXPECT_FLOAT_EQ(map.GetTileWidth(), 36.f);
    EXPECT_FLOAT_EQ(map.GetTileHeight(), 36.f);
    // Empty map values are dropped, a repeated name keeps the later value.
    EXPECT_EQ(map.GetProperty("firstTile"), "7");
    // GetProperty gives "" both for a dropped name and for one that never existed, so only the
    // count on the next line shows that the entry is not stored.
    EXPECT_EQ(map.GetProperty("emptyValue"), "");
    EXPECT_EQ(map.GetProperties().count("emptyValue"), 0u);
    EXPECT_EQ(map.GetProperty("category"), "rare");
    EXPECT_EQ(map.GetProperty("absent"), "");

    // The second "phx" group replaces the first.
    const TileMapObjectGroup* phx = map.GetObjectGroup("phx");
    ASSERT_NE(phx, nullptr);
    ASSERT_EQ(phx->objects.size(), 3u);
    const TileMapObject& rect = *phx->objects[0];
    EXPECT_FLOAT_EQ(rect.x, 9.f);
    EXPECT_FLOAT_EQ(rect.width, 36.f);
    EXPECT_FLOAT_EQ(rect.height, 9.f);
    // y names the lower edge measured from the map's bottom: the map is 10 * 36 = 360 high and the
    // rectangle's top lies at 333 + 9 = 342, 18 below the map's top.
    EXPECT_FLOAT_EQ(rect.y, 333.f);

    const TileMapObject& poly = *phx->objects[1];
    EXPECT_FLOAT_EQ(poly.width, 0.f);
    EXPECT_FLOAT_EQ(poly.y, 360.f - 180.f);
    ASSERT_EQ(poly.points.size(), 4u);  // the trailing space adds nothing
    EXPECT_FLOAT_EQ(poly.points[1].x, 36.f);
    // Corner offsets stay relative to the object and keep the file's downward y. Build flips them
    // later: -18 on an object at y 180 becomes 198 in the outline.
    EXPECT_FLOAT_EQ(poly.points[2].y, -18.f);
    EXPECT_EQ(phx->objects[2]->points.size(), 3u);  // "1,2,3" and "junk" are skipped

    // Object properties keep empty values.
    const TileMapObject& pick = *map.GetObjectGroup("triggers")->objects[0];
    // Starts as a non-empty text so that a successful read of an empty value can be told from an
    // output that was never written.
    std::string value = "x";
    EXPECT_TRUE(pick.TryGetProperty("flag", value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(pick.TryGetProperty("nothing", value));
    EXPECT_EQ(map.GetObjectGroup("black"), nullptr);
}

TEST_F(TileMapTest, BadFilesLeaveAnEmptyMapAndNameTheFile) {
    const char* names[] = {"odd/missing", "odd/truncated", "odd/notamap", "odd/huge"};
    for (const char* name : names) {
        // The reports pile up on the shared platform, so they are cleared per file for the count
        // of exactly one below to hold.
        m_platform->reports.clear();
        TileMap map(name);
        EXPECT_EQ(map.GetName(), name);
        EXPECT_EQ(map.GetMapWidth(), 0) << name;
        EXPECT_EQ(map.GetMapHeight(), 0) << name;
        EXPECT_TRUE(map.GetObjectGroups().empty()) << name;
        ASSERT_EQ(m_platform->reports.size(), 1u) << name;
        EXPECT_NE(m_platform->reports[0].context.find(std::string("tilesets/") + name + ".tmx"), std::string::npos);
        Receiver receiver;
        TileMap::SetCollisionGenerator(&receiver);
        TileMap::SetGroundObjectGenerator(&receiver);
        map.Build();  // builds as nothing
        EXPECT_TRUE(receiver.outlines.empty());
        EXPECT_TRUE(receiver.objects.empty());
        // receiver dies at the end of this iteration, so the class must let go of it before the
        // next map is constructed.
        TileMap::ResetGenerators();
    }
}

TEST_F(TileMapTest, BuildPlacesTheSegmentByItsFirstEdgeAndHandsOverOutlinesAndObjects) {
    Receiver receiver;
    TileMap::SetCollisionGenerator(&receiver);
    TileMap::SetGroundObjectGenerator(&receiver);
    TileMap* map = TileMap::Create("edge", engine::CCPoint(1000, 200));
    ASSERT_NE(map, nullptr);
    // firstTile is row 7 counted from the top of 10 rows, which leaves (10 - 7) * 36 = 108 points
    // below the edge. The corner is therefore at 200 - 108 = 92.
    EXPECT_FLOAT_EQ(map->GetFirstEdgeHeight(), 108.f);
    EXPECT_FLOAT_EQ(map->GetLastEdgeHeight(), 180.f);
    EXPECT_FLOAT_EQ(TileMap::TileSize.width, 36.f);
    EXPECT_FLOAT_EQ(TileMap::TileSizeInMetres.height, 36.f / 32.f);
    EXPECT_FLOAT_EQ(map->getContentSize().width, 8 * 36.f);

    // Outlines: in metres, from the bottom-left corner (1000, 92), counter-clockwise.
    const float ox = 1000.f / 32.f, oy = 92.f / 32.f;
    // Takes map-local points and adds the corner in metres, so the expected lists below can be
    // read against the map itself. An ASSERT inside a lambda returns from the lambda alone: a
    // wrong corner count skips the comparison, which would index past the end, but the test goes
    // on.
    auto expectOutline = [&](const std::vector<b2Vec2>& got, const std::vector<engine::CCPoint>& points) {
        ASSERT_EQ(got.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(got[i].x, ox + points[i].x / 32.f, 1e-4) << i;
            EXPECT_NEAR(got[i].y, oy + points[i].y / 32.f, 1e-4) << i;
        }
    };
    ASSERT_EQ(receiver.outlines.size(), 3u);
    // The first corner works out as x = 31.25 + 9 / 32 = 31.53125 and y = 2.875 + 333 / 32 =
    // 13.28125 metres. The order of corners matters, as they are compared index by index.
    expectOutline(receiver.outlines[0], {{9, 333}, {45, 333}, {45, 342}, {9, 342}});
    expectOutline(receiver.outlines[1], {{72, 180}, {108, 180}, {108, 198}});  // the closing repeat dropped
    expectOutline(receiver.outlines[2], {{36, 396}, {0, 396}, {0, 360}});      // drawn clockwise: reversed
    EXPECT_EQ(receiver.lastSegment, map);

    // Objects: once per kind property, the first kind's value kept in id 0; none without a kind,
    // which is reported with its file, as is a property no placer reads ("flag", ignored).
    ASSERT_EQ(receiver.objects.size(), 3u);
    ASSERT_EQ(m_platform->reports.size(), 2u);
    EXPECT_EQ(m_platform->reports[0].context, "Loading tile map: tilesets/edge.tmx");
    EXPECT_EQ(m_platform->reports[0].reason, "the object at {36,144}: unknown property \"flag\" is ignored");
    EXPECT_EQ(m_platform->reports[1].context, "Loading tile map: tilesets/edge.tmx");
    EXPECT_NE(m_platform->reports[1].reason.find("has none of the kinds"), std::string::npos);
    const Handed& pick = receiver.objects[0];
    EXPECT_EQ(pick.kind, 0);
    // The corner plus the local point: 1000 + 36 and 92 + 144. Unlike the outlines, object
    // positions stay in points and are not divided by 32.
    EXPECT_EQ(pick.world, engine::CCPoint(1036, 236));
    EXPECT_EQ(pick.local, engine::CCPoint(36, 144));
    // "flag" is absent here although the object carries it: a property that is reported as ignored
    // does not reach the receiver.
    EXPECT_EQ(pick.props, (std::map<int, std::string>{{0, "crystal"}, {4, "50"}, {18, "{2,1}"}}));
    EXPECT_EQ(receiver.objects[1].kind, 1);
    EXPECT_EQ(receiver.objects[2].kind, 2);
    // This call is for kind 2, yet id 0 holds the value belonging to the object's first kind. A
    // receiver must go by the kind argument and not by id 0.
    EXPECT_EQ(receiver.objects[2].props.at(0), "saw");
    EXPECT_EQ(receiver.objects[2].props.at(8), "{72,180}");
    // The local point {72,180} of id 8 moved by the corner: 72 + 1000 and 180 + 92.
    EXPECT_EQ(receiver.objects[2].props.at(9), "{1072,272}");
    // The trap and the enemy are one object: each kind is handed all of its properties.
    EXPECT_EQ(receiver.objects[1].props, receiver.objects[2].props);
    EXPECT_EQ(receiver.objects[1].local, receiver.objects[2].local);
    // Spawning is asked for once per build, after three objects were handed over, and not once per
    // object.
    EXPECT_EQ(receiver.spawns, 1);

    TileMap::ResetGenerators();
    receiver.objects.clear();
    map->Build();  // without receivers nothing is handed over
    EXPECT_TRUE(receiver.objects.empty());
    EXPECT_EQ(receiver.spawns, 1);
}

TEST_F(TileMapTest, GroundOutlinesThatAreNoConvexPolygonAreReportedAndLeftOut) {
    Receiver receiver;
    TileMap::SetCollisionGenerator(&receiver);
    TileMap map("odd/badground");
    map.Build();
    // A "firstTile" that is no number counts as row 0; a group of another name is not read. Only the
    // plain rectangle is ground; a flat one, a notched one and one of nine corners are not.
    EXPECT_FLOAT_EQ(map.GetFirstEdgeHeight(), 360.f);
    // Box2D polygons hold at most eight corners by default, so nine is the smallest count that is
    // over the limit.
    ASSERT_EQ(receiver.outlines.size(), 1u);
    EXPECT_EQ(receiver.outlines[0].size(), 4u);
    const char* expected[] = {"the map property \"firstTile\": \"seven\" is not a row number",
                              "the object group \"Phx\": no such group",
                              "the ground outline at {72,108}: it has 4 corners",
                              "the ground outline at {108,108}: it has 5", "the ground outline at {144,108}: it has 9"};
    ASSERT_EQ(m_platform->reports.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m_platform->reports[i].context, "Loading tile map: tilesets/odd/badground.tmx");
        // rfind with start position 0 can match only at the beginning, so this is a prefix test;
        // the rest of each message is free to change.
        EXPECT_EQ(m_platform->reports[i].reason.rfind(expected[i], 0), 0u) << m_platform->reports[i].reason;
    }
    // Built again, as a cached segment is for each visit: told once.
    map.Build();
    // The good outline is handed over again, making two, while the faults stay at five. Telling
    // once must therefore not suppress the building itself.
    EXPECT_EQ(receiver.outlines.size(), 2u);
    EXPECT_EQ(m_platform->reports.size(), 5u);
}

TEST_F(TileMapTest, CacheHandsOutTheCachedMapOnlyWhileItIsOutOfTheScene) {
    TileMap* cached = TileMap::CreateUncached("edge");
    TileMap::AddToCache("edge", cached);
    engine::CCNode* scene = engine::CCNode::create();
    scene->retain();

    // The cached map has no parent yet, so Create may hand out the very same object.
    TileMap* first = TileMap::Create("edge", engine::CCPoint());
    EXPECT_EQ(first, cached);
    scene->addChild(first);
    // A node can have only one parent, so while the cached map is in the scene a second request
    // has to get a map of its own.
    TileMap* second = TileMap::Create("edge", engine::CCPoint());
    EXPECT_NE(second, first);
    EXPECT_NE(second, nullptr);
    // Leaving the scene drops the scene's reference, and the cache's own retain keeps the map
    // alive to be handed out again.
    first->removeFromParentAndCleanup(true);
    EXPECT_EQ(TileMap::Create("edge", engine::CCPoint()), cached);

    // Replacing the entry drops the old map's retain.
    const unsigned retains = cached->retainCount();
    TileMap::AddToCache("edge", second);
    // Reading the count needs another reference to be left on the map: had the cache held the last
    // one, replacing the entry would have destroyed it.
    EXPECT_EQ(cached->retainCount(), retains - 1);
    EXPECT_EQ(TileMap::FindCached("edge"), second);
    // A null map empties the entry, so nothing cached under this name is left for what follows.
    TileMap::AddToCache("edge", nullptr);
    EXPECT_EQ(TileMap::FindCached("edge"), nullptr);
    scene->release();
}

TEST_F(TileMapTest, FreshMapsCopyTheModelReadOnceAndTellWhatReadingTheFileWouldTell) {
    // A segment streamed again while its map is in the scene: uncached (as the connection piece is)
    // or cached. The second map is built from the model read before, not from the file.
    namespace fs = std::filesystem;
    const fs::path file = m_bundle.path() / "tilesets" / "edge.tmx";
    engine::CCNode* scene = engine::CCNode::create();
    scene->retain();
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "uncached");
        // With an entry in the cache, first is the cached map itself and second is the fresh one;
        // without it, both are fresh. The reports are cleared only after this line, so they cover
        // Create alone.
        if (cached) TileMap::AddToCache("edge", TileMap::CreateUncached("edge"));
        Receiver firstBuild, secondBuild;
        TileMap::SetCollisionGenerator(&firstBuild);
        TileMap::SetGroundObjectGenerator(&firstBuild);
        m_platform->reports.clear();
        TileMap* first = TileMap::Create("edge", engine::CCPoint(1000, 200));
        ASSERT_NE(first, nullptr);
        scene->addChild(first);
        // A copy and not a reference, since the list is cleared before the second map is built.
        const auto firstReports = m_platform->reports;
        // With the file gone, the second map can have its width of 8 only from the model kept in
        // memory.
        fs::remove(file);

        TileMap::SetCollisionGenerator(&secondBuild);
        TileMap::SetGroundObjectGenerator(&secondBuild);
        m_platform->reports.clear();
        TileMap* second = TileMap::Create("edge", engine::CCPoint(1000, 200));
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(second->GetMapWidth(), 8);
        // Exact comparison works because both maps are created at the same point, so the same
        // float arithmetic is done twice.
        EXPECT_EQ(secondBuild.outlines, firstBuild.outlines);
        ASSERT_EQ(secondBuild.objects.size(), firstBuild.objects.size());
        for (size_t i = 0; i < firstBuild.objects.size(); ++i)
            EXPECT_EQ(secondBuild.objects[i].props, firstBuild.objects[i].props) << i;
        // A map of its own tells its build's faults, as one read from the file did.
        ASSERT_EQ(m_platform->reports.size(), firstReports.size());
        for (size_t i = 0; i < firstReports.size(); ++i) EXPECT_EQ(m_platform->reports[i].reason, firstReports[i].reason);

        first->removeFromParentAndCleanup(true);
        // The next round needs the file again, both to read and to remove. copy_file without
        // options fails if the target exists, so it relies on the removal above.
        fs::copy_file(fs::path(QUILL_TEST_FIXTURES) / "level" / "tilesets" / "edge.tmx", file);
        TileMap::ResetGenerators();
    }
    TileMap::AddToCache("edge", nullptr);

    // The models of uncached segments are dropped with the cached maps' content: read again.
    TileMap* kept = TileMap::Create("edge", engine::CCPoint());
    scene->addChild(kept);
    // Drops the kept models too, although "edge" has no cache entry at this point. The next Create
    // has to go to the file, finds it removed and ends up as an empty map.
    TileMap::ReleaseCached();
    fs::remove(file);
    m_platform->reports.clear();
    TileMap* reread = TileMap::Create("edge", engine::CCPoint());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetMapWidth(), 0);
    ASSERT_EQ(m_platform->reports.size(), 1u);
    EXPECT_EQ(m_platform->reports[0].reason, "the file is missing or cannot be read");

    // A bad file tells its fault each time a fresh map would read it.
    for (const char* name : {"odd/missing", "odd/truncated", "odd/huge"}) {
        m_platform->reports.clear();
        TileMap* once = TileMap::Create(name, engine::CCPoint());
        ASSERT_NE(once, nullptr);
        scene->addChild(once);
        // The first map is in the scene and the file is still bad, so a fresh map is needed. Its
        // fault must be told again in full and not be swallowed by a remembered failure.
        ASSERT_NE(TileMap::Create(name, engine::CCPoint()), nullptr);
        ASSERT_EQ(m_platform->reports.size(), 2u) << name;
        EXPECT_EQ(m_platform->reports[1].reason, m_platform->reports[0].reason) << name;
        EXPECT_EQ(m_platform->reports[1].context, m_platform->reports[0].context) << name;
        EXPECT_EQ(m_platform->reports[1].function, m_platform->reports[0].function) << name;
    }
    scene->release();
}

TEST_F(TileMapTest, ReleaseAsksTheReceiversAndPointTextsUseTheShortFloatForm) {
    Receiver receiver;
    EXPECT_TRUE(TileMap::CanReleaseSegment(nullptr));
    TileMap::SetCollisionGenerator(&receiver);
    TileMap::SetGroundObjectGenerator(&receiver);
    EXPECT_FALSE(TileMap::CanReleaseSegment(nullptr));
    TileMap map("odd/boss");
    map.Release();
    EXPECT_EQ(receiver.removed, 1);
    EXPECT_EQ(receiver.released, 1);
    // Six significant digits without trailing zeros, so 36.f has no decimal point, a third becomes
    // 0.333333 and 1e7f takes the exponent form.
    EXPECT_EQ(TileMap::PointText(36.f, -9.5f), "{36,-9.5}");
    EXPECT_EQ(TileMap::PointText(1.f / 3.f, 1e7f), "{0.333333,1e+07}");
    // The form a stream in the classic locale writes, which the placers' point reading expects.
    for (const float value : {0.f, -0.f, 1.f, 72.f, 123456.f, 999999.f, 1e6f, 1234567.f, 0.0001f, 0.00001f, -2.5e-7f,
                              999999.5f, 3e38f, std::nextafter(1e6f, 0.f)}) {
        std::ostringstream stream;
        // The classic locale has a dot for decimals and no digit grouping. A locale that grouped
        // 123456 with a comma would clash with the comma between the two coordinates.
        stream.imbue(std::locale::classic());
        stream << '{' << value << ',' << -value << '}';
        // The list sits around the switches between plain and exponent form: 999999.f stays plain,
        // while 999999.5f rounds at six digits to 1e+06. The negated second value checks the other
        // sign of each, including -0.
        EXPECT_EQ(TileMap::PointText(value, -value), stream.str()) << value;
    }
}

}  // namespace
