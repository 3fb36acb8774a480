// Bones files: template order, joints, sizes, flags, repeated keys, colours and damaged files.
#include <cmath>

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "Game/Assets/FTCSettings.h"

using namespace game;

namespace {
// Loads small bones files by name through FTCSettings::Load and compares the settings that come
// back with values written out in each test. Load keeps what it has loaded in a cache shared by
// the whole process, so the fixture empties it on both sides of each test. Problems in a file are
// read from loadError, next to whatever settings could still be filled in.
class FTCSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { FTCSettings::ClearCache(); }
    void TearDown() override { FTCSettings::ClearCache(); }
    // Constructed before SetUp and destroyed after TearDown, so it is in place for each Load a
    // test makes.
    assetstest::FixtureFiles m_files;
};
}  // namespace

TEST_F(FTCSettingsTest, LoadsOnceAndAppliesTheTemplateBeforeItsOwnKeys) {
    std::shared_ptr<FTCSettings> s = FTCSettings::Load("cases");
    // Comparing shared_ptrs compares addresses: the second call must return the same object, not
    // an equal copy.
    EXPECT_EQ(FTCSettings::Load("cases"), s);
    EXPECT_FLOAT_EQ(s->scale, 2.f);        // own key, although listed before the template
    EXPECT_EQ(s->outfit, "knight");        // from the template
    EXPECT_EQ(s->ragdoll, "walk");
    EXPECT_EQ(s->weapon, "fig_arm");
    EXPECT_EQ(s->root, "fig_torso");
    EXPECT_FLOAT_EQ(s->density, 3.f);      // the template's 2 is never copied
    EXPECT_FLOAT_EQ(FTCSettings::Load("base")->density, 2.f);
    EXPECT_FLOAT_EQ(s->pivot.x, 1.f);
    EXPECT_FLOAT_EQ(s->pivot.y, 2.f);
    // Checked first because operator[] below would insert a default anchor into the cached
    // settings if the key were absent.
    ASSERT_EQ(s->anchors.count("fig_torso"), 1u);
    EXPECT_FLOAT_EQ(s->anchors["fig_torso"].x, 7.f);  // a later anchor replaces an earlier one
    EXPECT_EQ(s->anchors.count("fig_arm"), 0u);        // malformed: skipped and reported
    EXPECT_NE(s->loadError.find("cases_bones.xml"), std::string::npos);
    EXPECT_NE(s->loadError.find("fig_arm"), std::string::npos);
}

TEST_F(FTCSettingsTest, BonesTakeJointLimitsSizesFlagsAndTheFirstRecordOfAKey) {
    std::shared_ptr<FTCSettings> s = FTCSettings::Load("cases");
    struct Case {
        const char* key;
        float lower, upper, torque, density;
    } cases[] = {
        {"neck", 0.34906587f, 2.6179941f, 9.f, 2.f},  // the template's elbow bone stays first
        {"fixed", 0.f, 0.f, 10.f, 2.f},
        {"torso", 0.f, 0.f, 5.f, 3.f},
        {"sized", 20.f, 40.f, 7.f, 3.f},               // density 0 takes the settings' value then
        {"flagged", -0.017453292f, 1.7453293f, 0.f, 3.f},
        {"twice", 0.34906587f, 2.6179941f, 1.f, 3.f},
    };
    for (const Case& c : cases) {
        // Stops before at(), which would throw on a missing key; the streamed key names the
        // failing row.
        ASSERT_EQ(s->bones.count(c.key), 1u) << c.key;
        const FTCBoneSettings& b = s->bones.at(c.key);
        EXPECT_FLOAT_EQ(b.lowerAngle, c.lower) << c.key;
        EXPECT_FLOAT_EQ(b.upperAngle, c.upper) << c.key;
        EXPECT_FLOAT_EQ(b.torque, c.torque) << c.key;
        EXPECT_FLOAT_EQ(b.density, c.density) << c.key;
    }
    EXPECT_TRUE(s->bones.at("flagged").flags.test(JointFlagBreakOnDead));
    EXPECT_EQ(s->bones.count("lastflag"), 0u);
    EXPECT_EQ(s->bones.count("badscale"), 0u);
    EXPECT_EQ(s->boneParts.at("twice"), (std::vector<std::string>{"b", "c"}));  // the second element's list
    // Replacing the list leaves the reverse map alone: "a" still points to "twice" though the list
    // is now b, c. The two maps are not exact inverses.
    EXPECT_EQ(s->partBones.at("a"), "twice");
    EXPECT_EQ(s->boneParts.at("neck"), (std::vector<std::string>{"fig_head"}));
    EXPECT_EQ(s->boneParts.at("parts_only"), (std::vector<std::string>{"d"}));
    // A key in boneParts need not have a record in bones, so look it up before using it.
    EXPECT_EQ(s->bones.count("parts_only"), 0u);
    // Repeated names are kept, as this is a list and not a set.
    EXPECT_EQ(s->nonScaled, (std::vector<std::string>{"fig_hat", "fig_hat"}));

    FTCBoneSettings neck(JointNeck, {}, 1.f, {}, {}, 5.f);
    EXPECT_FLOAT_EQ(neck.torque, 1.f);
    EXPECT_FLOAT_EQ(neck.lowerAngle, -0.5235988f);
}

TEST_F(FTCSettingsTest, Colours) {
    std::shared_ptr<FTCSettings> s = FTCSettings::Load("cases");
    EXPECT_EQ(s->colors.at("fig_head"), (engine::ccColor3B{255, 128, 0}));
    EXPECT_EQ(s->colors.at("fig_arm").r, 44);
    EXPECT_EQ(s->colors.at("fig_hat"), (engine::ccColor3B{7, 0, 0}));
    // A fourth number is ignored.
    EXPECT_EQ(FTCSettings::ParseColor("1,2,3,4"), (engine::ccColor3B{1, 2, 3}));
}

TEST_F(FTCSettingsTest, MissingOrDamagedFilesLeaveDefaultsAndSayWhy) {
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"nosuch", "nosuch_bones.xml: file not found"},
        {"otherroot", "not \"bones\""},
        {"broken", "broken_bones.xml: line"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<FTCSettings> s = FTCSettings::Load(c.name);
        // Even a failed load returns an object, so failure shows in loadError and not as a null
        // pointer.
        ASSERT_TRUE(s) << c.name;
        EXPECT_FLOAT_EQ(s->scale, 1.f) << c.name;
        EXPECT_TRUE(s->bones.empty()) << c.name;
        EXPECT_NE(s->loadError.find(c.message), std::string::npos) << c.name << ": " << s->loadError;
        // Failed results are cached as well.
        EXPECT_EQ(FTCSettings::Load(c.name), s) << c.name;
    }
}

TEST_F(FTCSettingsTest, TemplateCycleEnds) {
    std::shared_ptr<FTCSettings> a = FTCSettings::Load("cycle_a");
    EXPECT_EQ(a->outfit, "a");
    EXPECT_FLOAT_EQ(a->scale, 4.f);  // b copied a's defaults, set its own scale, and a copied b
    EXPECT_FLOAT_EQ(FTCSettings::Load("cycle_b")->scale, 4.f);
}
