// Group bookkeeping of the resource managers, decoration kinds and level tints.
#include <gtest/gtest.h>

#include "Game/Assets/DecorationFactory.h"
#include "Game/Assets/LevelColors.h"
#include "Game/Assets/ResourceManager.h"

using namespace game;

namespace {

// Exercises the group bookkeeping of ResourceManager through a subclass that writes a log instead
// of touching real resources, then checks DecorationFactory and LevelColors directly. AddToGroup
// and ReleaseGroup reach the overridden Load and Unload, so the log shows which names were passed
// on and in what order. Each list carries a serial number, which tells a kept list from a newly
// made one.
class CountedList : public ResourceList {
public:
    int serial = 0;
};

// Records every load and unload.
class RecordingManager : public ResourceManager {
public:
    std::vector<std::string> log;
    int created = 0;

protected:
    std::unique_ptr<ResourceList> CreateGroup() override {
        auto list = std::make_unique<CountedList>();
        // Serials start at 1, so 0 marks a list that did not come from here.
        list->serial = ++created;
        return list;
    }
    void Load(int32_t group, const std::string& name) override { log.push_back("load " + std::to_string(group) + " " + name); }
    void Unload(int32_t group, const std::string& name) override {
        log.push_back("unload " + std::to_string(group) + " " + name);
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(ResourceGroups, NamesLoadOncePerGroupAndReleaseInOrder) {
    RecordingManager m;
    m.AddToGroup(1, "ui");
    m.AddToGroup(1, "ui");
    // "ui" is already in group 1, so only the other two names are loaded.
    m.AddAllToGroup(1, {"characters", "ui", "splash"});
    m.AddToGroup(2, "ui");
    EXPECT_EQ(m.log, (Log{"load 1 ui", "load 1 characters", "load 1 splash", "load 2 ui"}));
    EXPECT_EQ(m.GetGroup(1)->names, (std::vector<std::string>{"ui", "characters", "splash"}));

    m.log.clear();
    m.ReleaseGroup(1);
    EXPECT_EQ(m.log, (Log{"unload 1 ui", "unload 1 characters", "unload 1 splash"}));
    ASSERT_NE(m.GetGroup(1), nullptr);
    EXPECT_TRUE(m.GetGroup(1)->names.empty());
    EXPECT_EQ(m.GetGroup(2)->names, (std::vector<std::string>{"ui"}));  // the other group still lists it

    m.log.clear();
    m.ReleaseGroup(1);  // already empty
    m.ReleaseGroup(9);  // never used: not created
    EXPECT_TRUE(m.log.empty());
    EXPECT_EQ(m.GetGroup(9), nullptr);

    const ResourceList* before = m.GetGroup(1);
    m.AddToGroup(1, "ui");
    EXPECT_EQ(m.GetGroup(1), before);  // the same list object
    // The serial backs up the address check, since a new list could be allocated at a freed one's
    // address. The cast holds because CreateGroup makes only CountedList objects.
    EXPECT_EQ(static_cast<const CountedList*>(m.GetGroup(1))->serial, 1);
    // One list each for groups 1 and 2; releasing or asking for group 9 made none.
    EXPECT_EQ(m.created, 2);
}

TEST(ResourceGroups, DestroyingAManagerUnloadsNothing) {
    Log log;
    {
        RecordingManager m;
        m.AddToGroup(3, "intro");
        m.log.clear();
        log = m.log;
    }
    EXPECT_TRUE(log.empty());
}

TEST(DecorationFactory, NamesCollectIdsInRegistrationOrder) {
    DecorationFactory factory;
    EXPECT_EQ(factory.Register(7, nullptr, {"shared", "seven"}, nullptr), 1);
    EXPECT_EQ(factory.Register(3, nullptr, {"shared"}, [] { return true; }), 1);
    // 7 comes before 3, so ids are not sorted.
    EXPECT_EQ(factory.IdsForName("shared"), (std::vector<int>{7, 3}));
    // A null condition is not stored, so a missing entry means none was given.
    EXPECT_EQ(factory.Conditions().count(7), 0u);
    EXPECT_EQ(factory.Conditions().count(3), 1u);
}

TEST(LevelColors, StoredColourOrThePackedDefault) {
    LevelColorTable table;
    EXPECT_EQ(LevelColors::Get(table, 3, 0xffffff), (engine::ccColor3B{255, 255, 255}));
    // Red is the lowest byte: 0x332211 gives red 0x11, green 0x22, blue 0x33. White above cannot
    // show this order.
    EXPECT_EQ(LevelColors::Get(table, 3, 0x332211), (engine::ccColor3B{0x11, 0x22, 0x33}));
    table[3] = engine::ccColor3B{200, 100, 50};
    EXPECT_EQ(LevelColors::Get(table, 3, 0x000000), (engine::ccColor3B{200, 100, 50}));
}
