/*
 * Tests CloudCollection, a keyed store that saves to JSON with values as text, and the convertors
 * that turn keys and values into JSON and back. Two flags run through the tests: dirty for unsaved
 * changes, and needs-sync, which is stored as "rep". Set and Update raise both on a change, Load
 * merges, and Replace swaps the whole content or throws and leaves it as it was. Bad text falls
 * back to a default, while a value of the wrong JSON type throws.
 */
#include "Game/Settings/CloudCollection.h"

#include <gtest/gtest.h>

#include "Game/Settings/CloudConvertors.h"

using namespace game;

namespace {

// Has no named values, but the fixed underlying type makes any int32_t a valid key by cast. In the
// integer alias below, 1 is the key used for an unreadable name and 0 the value used for
// unreadable text.
enum TestKey : int32_t {};
using IntCollection = CloudCollection<TestKey, int32_t, IntegerConvertor<TestKey, 1, 0>>;
using FloatCollection = CloudCollection<TestKey, float, FloatConvertor<TestKey, -1, 0>>;

Json::Value Parse(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(json::Parse(text, v)) << text;
    return v;
}

// Members come out in text order, not number order, so key "10" stands before "2" in the expected
// strings.
std::string Saved(const ICloudCollection& c) {
    Json::Value v;
    c.Save(v);
    return json::WriteCompact(v);
}

TEST(CloudCollection, SaveWritesEntriesAsTextAndRep) {
    IntCollection c("character");
    // With no entries, "a" is left out altogether. Clear on the next line raises needs-sync even
    // though there was nothing to remove.
    EXPECT_EQ(Saved(c), "{\"rep\":false}\n");
    c.Clear();
    EXPECT_EQ(Saved(c), "{\"rep\":true}\n");
    c.Set(TestKey(1), 500, 0);
    c.Set(TestKey(2), 3, 0);
    c.Set(TestKey(10), -1, 0);
    EXPECT_EQ(Saved(c), "{\"a\":{\"1\":\"500\",\"10\":\"-1\",\"2\":\"3\"},\"rep\":true}\n");
}

// The third argument of Set is the default. A value equal to it is not stored, and it removes a
// key that is present.
TEST(CloudCollection, SetFollowsTheFlagRules) {
    IntCollection c("c");
    // Default on an absent key: nothing.
    EXPECT_FALSE(c.Set(TestKey(1), 0, 0));
    EXPECT_FALSE(c.IsDirty());
    EXPECT_FALSE(c.NeedsSync());
    // Storing raises both.
    EXPECT_TRUE(c.Set(TestKey(1), 5, 0));
    EXPECT_TRUE(c.IsDirty());
    EXPECT_TRUE(c.NeedsSync());
    // Same value on a clean collection: false, needs-sync kept.
    c.ResetDirty();
    EXPECT_FALSE(c.Set(TestKey(1), 5, 0));
    EXPECT_FALSE(c.IsDirty());
    EXPECT_TRUE(c.NeedsSync());
    // Removing a present key with the default raises both.
    c.ResetNeedsSync();
    EXPECT_TRUE(c.Set(TestKey(1), 0, 0));
    EXPECT_TRUE(c.IsDirty());
    EXPECT_TRUE(c.NeedsSync());
    EXPECT_FALSE(c.Contains(TestKey(1)));
    // Erase changes no flag; Update only when the function reports a change.
    c.Set(TestKey(2), 7, 0);
    c.ResetDirty();
    c.ResetNeedsSync();
    c.Erase(TestKey(2));
    EXPECT_FALSE(c.IsDirty());
    c.Set(TestKey(3), 1, 0);
    c.ResetDirty();
    c.ResetNeedsSync();
    EXPECT_FALSE(c.Update(TestKey(3), [](int32_t&) { return false; }));
    // Key 9 is absent, so the result is false although the function would report a change.
    EXPECT_FALSE(c.Update(TestKey(9), [](int32_t&) { return true; }));
    EXPECT_TRUE(c.Update(TestKey(3), [](int32_t& v) { v = 4; return true; }));
    EXPECT_EQ(c.Get(TestKey(3), 0), 4);
    EXPECT_TRUE(c.NeedsSync());
}

TEST(CloudCollection, LoadMergesAndTakesRep) {
    IntCollection c("c");
    c.Set(TestKey(1), 1, 0);
    c.Set(TestKey(2), 2, 0);
    c.ResetDirty();
    // Key 2 is not in the object and keeps its value. The needs-sync flag raised by the two Sets
    // drops to false, because an absent "rep" counts as false.
    c.Load(Parse("{\"a\":{\"1\":\"7\"}}"));
    EXPECT_EQ(c.Get(TestKey(1), 0), 7);
    EXPECT_EQ(c.Get(TestKey(2), 0), 2);
    EXPECT_FALSE(c.NeedsSync());  // no "rep"
    EXPECT_FALSE(c.IsDirty());
    c.Load(Parse("{\"rep\":true}"));
    EXPECT_TRUE(c.NeedsSync());
}

TEST(CloudCollection, ReadsKeysAndNumbersFromText) {
    struct Case {
        const char* object;
        int32_t key;
        int32_t value;
    };
    // Leading digits count and the rest is ignored, so "12abc" gives 12. A number too large for
    // the type gives 0, not the nearest limit. The names "01" and "1" are both key 1, and "1" is
    // visited later.
    const Case cases[] = {
        {"{\"a\":{\"3\":\"12abc\"}}", 3, 12},
        {"{\"a\":{\"3\":\"abc\"}}", 3, 0},
        {"{\"a\":{\"3\":\"\"}}", 3, 0},
        {"{\"a\":{\" 3\":\" 9\"}}", 3, 9},
        {"{\"a\":{\"x\":\"4\"}}", 1, 4},  // unreadable name: the fallback key
        {"{\"a\":{\"3\":null}}", 3, 0},
        {"{\"a\":{\"3\":\"99999999999\"}}", 3, 0},  // overflow
        {"{\"a\":{\"01\":\"1\",\"1\":\"2\"}}", 1, 2},  // the member visited last wins
    };
    for (const auto& c : cases) {
        IntCollection col("c");
        col.Load(Parse(c.object));
        // The default of -77 tells a stored 0 from an absent key, so the rows expecting 0 prove
        // that an entry was made.
        EXPECT_EQ(col.Get(TestKey(c.key), -77), c.value) << c.object;
    }
}

TEST(CloudCollection, NonTextValuesFailToLoad) {
    // Valid JSON of the wrong type: a number is refused even where its text form would be read.
    // Null is the exception and loads as 0, as shown above.
    for (const char* bad : {"{\"a\":{\"1\":5}}", "{\"a\":{\"1\":[\"5\"]}}", "{\"a\":{\"1\":{}}}", "{\"a\":[1]}", "{\"a\":\"x\"}",
                            "[1]", "7"}) {
        IntCollection c("c");
        EXPECT_ANY_THROW(c.Load(Parse(bad))) << bad;
    }
}

TEST(CloudCollection, ReplaceTakesEverythingOrNothing) {
    IntCollection c("c");
    c.Set(TestKey(1), 1, 0);
    c.ResetDirty();
    c.ResetNeedsSync();
    // A null value empties the collection and marks it dirty, but does not ask for a sync.
    c.Replace(Json::Value());
    EXPECT_EQ(c.Size(), 0u);
    EXPECT_TRUE(c.IsDirty());
    EXPECT_FALSE(c.NeedsSync());

    c.Set(TestKey(1), 1, 0);
    c.Replace(Parse("{\"a\":{},\"rep\":true}"));
    EXPECT_EQ(c.Size(), 0u);

    c.Set(TestKey(1), 1, 0);
    c.Set(TestKey(2), 2, 0);
    // Key 1 is readable and comes first, yet its 5 must not appear after the throw. All entries
    // therefore have to be read before the old content is given up.
    EXPECT_ANY_THROW(c.Replace(Parse("{\"a\":{\"1\":\"5\",\"2\":6}}")));
    EXPECT_EQ(c.Get(TestKey(1), 0), 1);  // nothing of the bad object was taken
    EXPECT_EQ(c.Get(TestKey(2), 0), 2);
}

TEST(CloudCollection, FloatsKeepSixSignificantDigits) {
    const std::pair<float, const char*> cases[] = {
        {0.f, "0"},         {0.5f, "0.5"},        {100.f, "100"},        {12.345678f, "12.3457"},
        {123456.7f, "123457"}, {1234567.f, "1.23457e+06"}, {0.00001f, "1e-05"},
    };
    for (const auto& [value, text] : cases) {
        FloatCollection c("f");
        // The default is -1, so 0 is stored like any other value instead of being dropped.
        c.Set(TestKey(0), value, -1.f);
        Json::Value v;
        c.Save(v);
        EXPECT_EQ(v["a"]["0"].asString(), text);
        FloatCollection back("f");
        back.Load(v);
        // Compared with the text and not with the original, since the digits cut on saving are
        // lost: 12.345678 comes back as 12.3457.
        EXPECT_FLOAT_EQ(back.Get(TestKey(0), -1.f), std::stof(text));
    }
}

TEST(CloudCollection, ChangeCountMovesWithEveryChange) {
    IntCollection c("c");
    auto before = c.ChangeCount();
    c.Set(TestKey(1), 1, 0);
    EXPECT_GT(c.ChangeCount(), before);
    c.ResetDirty();
    // Read again after ResetDirty, so the check below covers just the repeated Set and the Erase
    // of an absent key.
    before = c.ChangeCount();
    c.Set(TestKey(1), 1, 0);  // unchanged on a clean collection
    c.Erase(TestKey(5));
    EXPECT_EQ(c.ChangeCount(), before);
}

TEST(CloudConvertors, RecordAndTextConvertors) {
    FriendContertor f;
    // The largest 32-bit unsigned value, which a signed conversion could not hold.
    EXPECT_EQ(f.ValueFromJson(Json::Value("4294967295")), 4294967295u);
    EXPECT_EQ(f.ValueFromJson(Json::Value("abc")), 0u);
    EXPECT_ANY_THROW(f.ValueFromJson(Json::Value(5)));
    EXPECT_EQ(f.ValueToJson(1700000000u).asString(), "1700000000");

    LevelAnalyticsConvertor la;
    // "str" is missing and reads as 0. The struct order is fal, suc, str, while the saved text is
    // sorted by name.
    const LevelAnalytics rec = la.ValueFromJson(Parse("{\"fal\":2,\"suc\":3}"));
    EXPECT_EQ(rec, (LevelAnalytics{2, 3, 0}));
    EXPECT_EQ(json::WriteCompact(la.ValueToJson(rec)), "{\"fal\":2,\"str\":0,\"suc\":3}\n");
    EXPECT_ANY_THROW(la.ValueFromJson(Json::Value("x")));

    OutfitConvertor o;
    // Unreadable keys and values map to a fixed fallback instead of throwing, here a helmet
    // subcategory for the key and ProductNone for the value.
    EXPECT_EQ(o.KeyFromJson(Json::Value("x")), SubcategoryHelmets);
    EXPECT_EQ(o.ValueFromJson(Json::Value("x")), ProductNone);
    InventoryStorageConvertor inv;
    EXPECT_EQ(inv.KeyFromJson(Json::Value("x")), ProductNone);
}

}  // namespace
