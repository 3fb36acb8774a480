/*
 * Fills a store with level objects given as numbered string properties and checks which of them
 * the spawner places, how often and in what order. Three rules decide: an object's own chance
 * (property 4), a switch shared by name (17) of which one member is placed, and a set declared by
 * one object (15) and joined by others (16) that comes whole or not at all. The recorder stands in
 * for the caller and supplies the callbacks for placing and finishing. Counts over many runs start
 * from a fixed seed, so their loose bounds give the same result each time.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Foundation/Random.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Level/Tiles/TileMap.h"
#include "LevelFixture.h"

using namespace game;

namespace {

using Props = GroundObject::Properties;

// A segment's store with what would be placed; objects whose value is "boom" fail their placement.
class RecordingSpawner {
public:
    void AddGroundObject(int kind, const engine::CCPoint& world, const engine::CCPoint& local, TileMap* segment,
                         const Props& props) {
        store.push_back(std::make_shared<GroundObject>(kind, world, local, segment, props));
    }
    void SpawnGroundObjects() {
        GroundObjectSpawner::Spawn(
            store,
            [this](const std::shared_ptr<GroundObject>& object) {
                // Read before anything is recorded, so an object without a value throws here and
                // leaves no entry in placed. The throw below has the same type, const char*, as
                // the one from GetRequiredProperty.
                const std::string value = object->GetRequiredProperty(GroundObject::kValue);
                if (value == "boom") throw "no such kind";
                placed.push_back(value);
            },
            [this] { ++finished; });
    }
    void PrepareGroundObjects() { GroundObjectSpawner::PrepareGroundObjects(store); }
    GroundObjectSpawner::Groups GroupBySwitch() { return GroundObjectSpawner::GroupBySwitch(store); }
    GroundObjectSpawner::Groups GroupBySet() { return GroundObjectSpawner::GroupBySet(store); }
    const GroundObjectSpawner::Store& GetStore() const { return store; }

    GroundObjectSpawner::Store store;
    std::vector<std::string> placed;  // property 0 of each object placed, in order
    int finished = 0;
};

class GroundObjectSpawnerTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Random::SeedForTesting(11);
    }
    // Spawns one segment of objects (all kind 4) `runs` times; counts how often each was placed.
    std::map<std::string, int> Run(const std::vector<Props>& objects, int runs) {
        std::map<std::string, int> counts;
        for (int run = 0; run < runs; ++run) {
            // A new recorder for each run, since spawning empties the store. The generator is not
            // seeded again, so the runs continue one random sequence.
            RecordingSpawner spawner;
            for (const Props& props : objects) spawner.AddGroundObject(4, {}, {}, nullptr, props);
            spawner.SpawnGroundObjects();
            // A key appears only once its object has been placed: count() of 0 means it never was,
            // and at() throws for such a name.
            for (const std::string& value : spawner.placed) ++counts[value];
        }
        return counts;
    }
};

TEST_F(GroundObjectSpawnerTest, OwnChancesDecideAloneAndOnlyInBetweenValuesDraw) {
    struct Case {
        const char* prob;  // null: no "prob"
        int chance;
    };
    // An empty value counts as none given, and text after the digits is ignored: "30%" gives 30.
    const Case cases[] = {{nullptr, 100}, {"", 100}, {"0", 0}, {"100", 100}, {"50", 50}, {"30%", 30}, {"1", 1}};
    for (const Case& c : cases) {
        RecordingSpawner spawner;
        Props props{{0, "x"}};
        if (c.prob != nullptr) props[4] = c.prob;
        spawner.AddGroundObject(4, {}, {}, nullptr, props);
        spawner.PrepareGroundObjects();
        EXPECT_EQ(spawner.GetStore()[0]->chance, c.chance) << (c.prob ? c.prob : "none");
    }

    // 0 and 100 take no draw: the generator is where a fresh one with the same seed starts.
    Run({{{0, "never"}, {4, "0"}}, {{0, "always"}, {4, "100"}}, {{0, "plain"}}}, 1);
    // Preparing must not draw either: the loop above has been using the same sequence since SetUp
    // seeded it with 11.
    const int next = Random::Int(0, 1000000);
    Random::SeedForTesting(11);
    EXPECT_EQ(next, Random::Int(0, 1000000));

    // A draw runs from 0 to 100 and wins when it is not above the chance, so chance 1 wins on 0
    // and 1, about 40 times in 2000 runs. By that rule a chance of 0 would still win on 0, which
    // is why it must skip the draw.
    const auto counts = Run({{{0, "never"}, {4, "0"}}, {{0, "always"}, {4, "100"}}, {{0, "rare"}, {4, "1"}}}, 2000);
    EXPECT_EQ(counts.count("never"), 0u);
    EXPECT_EQ(counts.at("always"), 2000);
    EXPECT_GT(counts.at("rare"), 10);  // 2 in 101
    EXPECT_LT(counts.at("rare"), 100);
}

TEST_F(GroundObjectSpawnerTest, SwitchGroupsShareWhatIsLeftAndSpawnExactlyOne) {
    RecordingSpawner spawner;
    spawner.AddGroundObject(4, {}, {}, nullptr, {{0, "a"}, {4, "50"}, {17, "s"}});
    spawner.AddGroundObject(4, {}, {}, nullptr, {{0, "b"}, {17, "s"}});
    spawner.AddGroundObject(4, {}, {}, nullptr, {{0, "c"}, {17, "s"}});
    spawner.AddGroundObject(4, {}, {}, nullptr, {{0, "d"}, {4, "100"}, {17, "full"}});
    spawner.AddGroundObject(4, {}, {}, nullptr, {{0, "e"}, {17, "full"}});
    spawner.PrepareGroundObjects();
    const auto groups = spawner.GroupBySwitch();
    ASSERT_EQ(groups.size(), 2u);
    std::vector<int> chances;
    for (const auto& object : spawner.GetStore()) chances.push_back(object->chance);
    // In "s" the 50 that "a" leaves is split between "b" and "c", 25 each; in "full" nothing is
    // left for "e".
    EXPECT_EQ(chances, (std::vector<int>{50, 25, 25, 100, 0}));

    // Three without "prob": 33 each, one of them every time; a member left 0 is never picked.
    const auto three = Run({{{0, "a"}, {17, "s"}}, {{0, "b"}, {17, "s"}}, {{0, "c"}, {17, "s"}}}, 600);
    // Three times 33 makes 99, not 100, and still no run may end without an object.
    EXPECT_EQ(three.at("a") + three.at("b") + three.at("c"), 600);
    for (const char* name : {"a", "b", "c"}) EXPECT_GT(three.at(name), 100) << name;
    const auto full = Run({{{0, "d"}, {4, "100"}, {17, "full"}}, {{0, "e"}, {17, "full"}}}, 200);
    EXPECT_EQ(full.at("d"), 200);
    EXPECT_EQ(full.count("e"), 0u);
    // "prob" 0 in a switch counts as none given; chances that add up to nothing spawn none.
    const auto zeros = Run({{{0, "z"}, {4, "0"}, {17, "s"}}, {{0, "y"}, {4, "0"}, {17, "s"}}}, 100);
    EXPECT_EQ(zeros.at("z") + zeros.at("y"), 100);
    EXPECT_TRUE(Run({{{0, "z"}, {4, "-50"}, {17, "s"}}, {{0, "y"}, {4, "50"}, {17, "s"}}}, 20).empty());
}

TEST_F(GroundObjectSpawnerTest, SetsSpawnAllOrNoneByTheChanceOfTheObjectNamingThem) {
    // The owner's 30 decides for the whole set: the member's own 0 does not keep it out, and the
    // switched object comes along although it also belongs to a switch.
    const std::vector<Props> objects = {{{0, "owner"}, {4, "30"}, {15, "bridge"}},
                                        {{0, "member"}, {4, "0"}, {16, "bridge"}},
                                        {{0, "switched"}, {16, "bridge"}, {17, "s"}},
                                        {{0, "stray"}, {4, "100"}, {16, "nobody"}}};
    int together = 0;
    for (int run = 0; run < 300; ++run) {
        RecordingSpawner spawner;
        for (const Props& props : objects) spawner.AddGroundObject(4, {}, {}, nullptr, props);
        spawner.SpawnGroundObjects();
        ASSERT_EQ(spawner.placed.back(), "stray");  // a member of an undeclared set keeps its own chance
        ASSERT_TRUE(spawner.placed.size() == 1 || spawner.placed.size() == 4) << spawner.placed.size();
        if (spawner.placed.size() == 4) ++together;
        EXPECT_TRUE(spawner.GetStore().empty());
        EXPECT_EQ(spawner.finished, 1);
    }
    // 300 runs at that rate give about 92 whole sets.
    EXPECT_GT(together, 50);  // 31 in 101
    EXPECT_LT(together, 140);

    RecordingSpawner grouping;
    grouping.AddGroundObject(4, {}, {}, nullptr, {{0, "first"}, {15, "x"}});
    grouping.AddGroundObject(4, {}, {}, nullptr, {{0, "second"}, {15, "x"}});  // names it again: not added
    grouping.AddGroundObject(4, {}, {}, nullptr, {{0, "member"}, {16, "x"}});
    grouping.PrepareGroundObjects();
    const auto sets = grouping.GroupBySet();
    ASSERT_EQ(sets.at("x").size(), 2u);
    EXPECT_EQ(sets.at("x")[0]->GetProperty(0, ""), "first");
    EXPECT_EQ(sets.at("x")[1]->GetProperty(0, ""), "member");
}

TEST_F(GroundObjectSpawnerTest, BadObjectsAreReportedByFileAndObjectAndTheRestIsPlaced) {
    TileMap segment("edges");
    RecordingSpawner spawner;
    // World and local positions differ, so the report shows which one it uses: the local {36,144}.
    spawner.AddGroundObject(4, {1036, 236}, {36, 144}, &segment, {{0, "boom"}});
    spawner.AddGroundObject(4, {}, {72, 0}, &segment, {{0, "fine"}, {4, "often"}});
    spawner.AddGroundObject(4, {}, {}, &segment, {});  // no value: GetRequiredProperty throws
    spawner.SpawnGroundObjects();
    EXPECT_EQ(spawner.placed, (std::vector<std::string>{"fine"}));
    EXPECT_EQ(spawner.finished, 1);
    ASSERT_EQ(m_platform->reports.size(), 3u);
    // The unreadable chance is reported first although its object is second: chances are read for
    // the whole store before any object is placed.
    EXPECT_NE(m_platform->reports[0].reason.find("\"often\" is not a number"), std::string::npos);
    EXPECT_EQ(m_platform->reports[1].reason, "no such kind");
    EXPECT_EQ(m_platform->reports[1].context, "Placing level object: obstacle \"boom\" at {36,144} in tilesets/edges.tmx");
    EXPECT_EQ(m_platform->reports[2].reason, "Cannot find element in property container.");

    const GroundObject object(0, {}, {}, nullptr, {{3, "start"}});
    EXPECT_EQ(object.GetRequiredProperty(3), "start");
    EXPECT_EQ(object.GetProperty(19, "none"), "none");
    EXPECT_THROW(object.GetRequiredProperty(19), const char*);
}

}  // namespace
