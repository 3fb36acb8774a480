/*
 * Runs the keychain wrapper against a fake secure item and checks how it keeps its entries there
 * as one text, `key|value;` per record. The fixture's shared state plays the item: a test seeds or
 * inspects its data, counts its reads, adds and updates, and makes them fail through the status
 * fields. A second store made from the same fixture sees what the first one wrote, as after a
 * restart. The last test goes through the SecureSettings functions, which work on an installed
 * store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Settings/KeychainWrapper.h"
#include "Game/Settings/SecureSettings.h"
#include "Support/FakePlatformService.h"
#include "Support/FakeSecureItemStore.h"

using game::KeychainWrapper;
using testsupport::FakeSecureItemState;
using testsupport::FakeSecureItemStore;

namespace {
// The state is shared so that it outlives the stores made over it, and a test can look at the item
// after a store is gone. Each call of MakeStore gives a store that has loaded nothing yet.
struct Fixture {
    std::shared_ptr<FakeSecureItemState> item = std::make_shared<FakeSecureItemState>();
    std::unique_ptr<KeychainWrapper> MakeStore() {
        return std::make_unique<KeychainWrapper>(std::make_unique<FakeSecureItemStore>(item));
    }
};
}  // namespace

TEST(KeychainWrapper, FirstLaunchAddsTheItemWithTheFirstWrite) {
    Fixture f;
    auto store = f.MakeStore();
    EXPECT_EQ(store->GetString("k"), "");
    EXPECT_EQ(store->GetInt("n", 17), 17);
    EXPECT_EQ(f.item->reads, 1);  // the item is read once, also when there is none
    EXPECT_TRUE(store->SetString("k", "v"));
    EXPECT_EQ(f.item->adds, 1);
    EXPECT_EQ(f.item->updates, 0);
    EXPECT_EQ(*f.item->data, "k|v;");
    // The item exists now, so this write updates it instead of adding a second one. Integers are
    // kept as decimal text, which is why GetString can read "-5" back.
    EXPECT_TRUE(store->SetInt("n", -5));
    EXPECT_EQ(f.item->updates, 1);
    EXPECT_EQ(store->GetString("n"), "-5");
    const int readsSoFar = f.item->reads;
    store->GetString("k");
    EXPECT_EQ(f.item->reads, readsSoFar);  // loaded: the item is not read again
}

TEST(KeychainWrapper, PayloadOrderEmptyKeysAndValuesSurviveARestart) {
    Fixture f;
    {
        auto store = f.MakeStore();
        store->SetString("k2", "");
        store->SetString("k1", "7");
        store->SetString("", "empty key");
        store->SetString("B", "upper before lower");
    }
    // Records are written in the byte order of their keys, not in the order of the calls: "" comes
    // first, then "B" (uppercase letters sort before lowercase), "k1" and "k2".
    EXPECT_EQ(*f.item->data, "|empty key;B|upper before lower;k1|7;k2|;");
    auto store = f.MakeStore();
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_EQ(store->GetString("k1"), "7");
    EXPECT_EQ(store->GetString("k2"), "");
    // "k2" exists but its text is empty and holds no number, so the caller's default comes back.
    EXPECT_EQ(store->GetInt("k2", 3), 3);
    store->GetString("never-set");
    // A save writes out every entry, so one created by the lookup above would show up in the
    // payload here.
    store->SetString("k1", "8");
    EXPECT_EQ(f.item->data->find("never-set"), std::string::npos);  // reads create nothing
}

TEST(KeychainWrapper, IntegersReadAsTheStreamsReadThem) {
    Fixture f;
    f.item->data = "a|42abc;b|  42;c|abc;d|;e|2147483648;f|-2147483648;";
    auto store = f.MakeStore();
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "42abc" gives 42. 2147483648 is one more than a 32-bit int can hold and gives the default;
    // -2147483648 just fits.
    const std::pair<const char*, int> cases[] = {{"a", 42}, {"b", 42}, {"c", -1}, {"d", -1},
                                                 {"e", -1}, {"f", INT32_MIN}, {"missing", -1}};
    for (const auto& [key, expected] : cases) EXPECT_EQ(store->GetInt(key, -1), expected) << key;
}

TEST(KeychainWrapper, MalformedRecordsAreSkippedOneByOne) {
    struct Case { const char* payload; std::map<std::string, std::string> entries; };
    // A record needs exactly one "|". "broken" has none and is dropped while its neighbours stay;
    // the pieces of ";;" are empty and have none either.
    const Case cases[] = {
        {"a|1;broken;b|2", {{"a", "1"}, {"b", "2"}}},    // last record without ";" still loads
        {"a|1;x|y|z;a|3;", {{"a", "3"}}},                // two "|" skipped; the later duplicate wins
        {";;", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeychainWrapper::DecodePayload(c.payload), c.entries) << c.payload;
}

// However large or empty the item, lookups are served from memory after the first.
TEST(KeychainWrapper, AnItemIsReadOnceEvenWithoutRecords) {
    Fixture f;
    // This text decodes to no entries, so an empty set of entries must not be taken for "not
    // loaded yet", or each lookup would read the item again.
    f.item->data = "no records here";
    auto store = f.MakeStore();
    store->GetString("a");
    store->GetString("a");
    store->GetInt("b", 0);
    EXPECT_EQ(f.item->reads, 1);
}

TEST(KeychainWrapper, HoldsDeferTheSaveToTheOutermostEnd) {
    Fixture f;
    auto store = f.MakeStore();
    store->BeginUpdate();
    store->BeginUpdate();
    store->SetString("a", "1");
    EXPECT_EQ(store->GetString("a"), "1");  // visible at once
    store->SetInt("b", 2);
    // Closes the inner hold only. The outer one is still open, so the item has no data yet; the
    // next EndUpdate writes both entries in a single add.
    store->EndUpdate();
    EXPECT_FALSE(f.item->data.has_value());
    store->EndUpdate();
    EXPECT_EQ(*f.item->data, "a|1;b|2;");
    EXPECT_EQ(f.item->adds + f.item->updates, 1);
    store->EndUpdate();  // no hold open: nothing
    EXPECT_EQ(f.item->adds + f.item->updates, 1);
}

TEST(KeychainWrapper, OnlyAChangeRewritesTheStoreAndAHoldWithoutOneWritesNothing) {
    Fixture f;
    f.item->data = "a|1;b|2;";
    auto store = f.MakeStore();
    // True means that the item holds the value, not that a write took place.
    EXPECT_TRUE(store->SetString("a", "1"));
    EXPECT_TRUE(store->SetInt("b", 2));
    EXPECT_EQ(f.item->adds + f.item->updates, 0) << "the same values again";
    store->BeginUpdate();
    store->SetString("a", "1");
    store->EndUpdate();
    EXPECT_EQ(f.item->adds + f.item->updates, 0) << "a hold in which nothing changed";
    store->BeginUpdate();
    store->SetString("a", "1");
    store->SetString("c", "3");
    store->EndUpdate();
    EXPECT_EQ(f.item->adds + f.item->updates, 1);
    EXPECT_EQ(*f.item->data, "a|1;b|2;c|3;");
    store->SetString("c", "4");
    EXPECT_EQ(f.item->adds + f.item->updates, 2);
}

TEST(KeychainWrapper, AWriteNeverDropsRecordsItHasNotSeen) {
    // The first use is a write: the stored records are loaded first, not replaced.
    Fixture f;
    f.item->data = "persister_hash_/a|abc;cloud_lastsync|100;";
    auto store = f.MakeStore();
    store->SetInt("leaderboard_last_0", 5);
    EXPECT_EQ(*f.item->data, "cloud_lastsync|100;leaderboard_last_0|5;persister_hash_/a|abc;");
}

TEST(KeychainWrapper, AnUnreadableItemIsReportedAndSetAsideNotOverwritten) {
    struct Case { const char* what; std::string data; int readStatus; };
    // The first payload is well formed and fails only through the read status. The second reads
    // without error, but 0xC3 opens a two-byte character and "(" cannot continue it.
    const Case cases[] = {{"read error", "a|1;", -1}, {"not UTF-8", "a|\xC3(;", 0}};
    for (const Case& c : cases) {
        // Made anew for each case, so that the single report and the single set-aside are counted
        // per case.
        testsupport::ScopedPlatformService platform;
        Fixture f;
        f.item->data = c.data;
        f.item->readStatus = c.readStatus;
        auto store = f.MakeStore();
        EXPECT_EQ(store->GetString("a"), "") << c.what;
        EXPECT_EQ(store->GetString("a"), "") << c.what;
        EXPECT_EQ(platform->reports.size(), 1u) << c.what;  // reported once
        // The first write after a failed load moves the old bytes aside before it saves. The new
        // payload has "b" alone, as nothing was taken over from the unreadable one.
        store->SetString("b", "2");
        EXPECT_EQ(f.item->setAside, 1) << c.what;
        EXPECT_EQ(*f.item->asideData, c.data) << c.what;  // the unreadable bytes are kept
        EXPECT_EQ(*f.item->data, "b|2;") << c.what;
    }
}

TEST(KeychainWrapper, TextsThePayloadCannotCarryAreRefused) {
    testsupport::ScopedPlatformService platform;
    Fixture f;
    auto store = f.MakeStore();
    EXPECT_FALSE(store->SetString("a|b", "1"));
    // Written as it is, this would give "a|1;2;", which loads as "a" = "1" with the rest lost. A
    // "|" in a key would likewise give a record with two separators, which is skipped.
    EXPECT_FALSE(store->SetString("a", "1;2"));
    // The length is passed because a string built from the literal alone would end at the zero
    // byte and hold just "x".
    EXPECT_FALSE(store->SetString("a", std::string("x\0y", 3)));
    EXPECT_EQ(platform->reports.size(), 3u);
    EXPECT_FALSE(f.item->data.has_value());
    EXPECT_EQ(store->GetString("a"), "");
}

// A value that did not reach the item (a full disk) is not believed: the write answers false and
// the entry stays as the item has it, so a later save never writes it either. A hold whose save
// fails puts back what the item held before it.
TEST(KeychainWrapper, AWriteThatFailsIsReportedAndLeavesTheStoredValue) {
    testsupport::ScopedPlatformService platform;
    Fixture f;
    auto store = f.MakeStore();
    ASSERT_TRUE(store->SetString("a", "1"));
    f.item->writeStatus = -1;
    EXPECT_FALSE(store->SetString("a", "2"));
    EXPECT_FALSE(store->SetString("new", "3"));
    EXPECT_EQ(platform->reports.size(), 2u);
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_EQ(store->GetString("new"), "");
    store->BeginUpdate();
    // Within a hold nothing is written yet, so the set succeeds; the failed save shows only in the
    // result of EndUpdate.
    EXPECT_TRUE(store->SetString("a", "4"));
    EXPECT_FALSE(store->EndUpdate());
    EXPECT_EQ(store->GetString("a"), "1");
    f.item->writeStatus = 0;
    EXPECT_TRUE(store->SetString("b", "5"));
    // None of the refused values 2, 3 and 4 appears, and "new" is gone altogether rather than kept
    // with an empty value.
    EXPECT_EQ(*f.item->data, "a|1;b|5;");
}

TEST(KeychainWrapper, Utf8Validation) {
    // Among the refused: a character cut short, a continuation byte on its own, an overlong "/", a
    // surrogate (U+D800) and U+110000, one past the last code point.
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},         {"h\xC3\xA9", true},       {"\xE2\x82\xAC", true}, {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},         {"\x80", false},           {"\xC0\xAF", false},    {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, {"\xFF", false}};
    for (const auto& [text, valid] : cases) EXPECT_EQ(KeychainWrapper::IsValidUtf8(text), valid);
}

TEST(SecureSettings, NamedFormsAppendTheIndexAndActEmptyWithoutAStore) {
    using namespace game;
    // These three calls must come before the scoped store below, as they check the answers without
    // one: empty text, the default, and 0 for a value not stored.
    EXPECT_EQ(SecureSettings::GetString("x"), "");
    EXPECT_EQ(SecureSettings::GetInt("x", 9), 9);
    EXPECT_EQ(SecureSettings::SetInt("x", 1), 0);
    testsupport::ScopedSecureStore secure;
    EXPECT_EQ(SecureSettings::SetInt("leaderboard_last", 12), 1);
    EXPECT_EQ(secure.store()->GetString("leaderboard_last_0"), "12");
    EXPECT_EQ(SecureSettings::GetInt("leaderboard_last", 0), 12);
    SecureSettings::Set<long>("analytics_firstlaunch", 1767225600L, [](const long& v) { return std::to_string(v); });
    // std::stol throws on an empty text, so the parser answers that case itself.
    EXPECT_EQ(SecureSettings::Get<long>("analytics_firstlaunch", 0L,
                                        [](const std::string& t) { return t.empty() ? 0L : std::stol(t); }),
              1767225600L);
    // This form takes the key as it stands, so the "_0" that Set appended has to be spelled out.
    EXPECT_EQ(SecureSettings::GetString("analytics_firstlaunch_0"), "1767225600");
}
