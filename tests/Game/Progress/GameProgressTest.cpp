/*
 * Checks the records kept for each level: how a finished level unlocks the next, how a record
 * survives JSON, and how friends' records are fetched and ranked. SetLevelResult stores a result
 * and unlocks the following level, OpenLevel then opens it, and the stars summed over the levels
 * decide whether a world is open. The friends' test uses an SQLite cloud store whose requests stay
 * outstanding until RunUntilIdle runs them, so a feed needs that call before its result is read.
 */
#include "Game/Progress/GameProgress.h"

#include "Game/Progress/CloudController.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "ServicesFixture.h"

using namespace game;

namespace {

// The stars argument is a bit mask with one bit for each goal, not a count: 7 gives three stars, 1
// gives one, and 5 (bits 0 and 2) gives two.
LevelProgress Completed(uint32_t score, uint32_t stars) {
    LevelProgress r;
    r.state = LevelProgress::kCompleted;
    r.score = score;
    r.quest = stars;
    r.time = 40.f;
    return r;
}

class GameProgressTest : public progresstest::ServicesTest {
protected:
    GameProgress& levels() { return GameProgress::Instance(); }
};

TEST_F(GameProgressTest, ANewInstallationOpensTheFirstLevelOnly) {
    EXPECT_EQ(levels().GetLevelProgress(0).state, LevelProgress::kOpen);
    EXPECT_EQ(levels().GetLevelProgress(1).state, LevelProgress::kLocked);
    // Level 0 being open from the start does not count as a change, so a fresh installation has
    // nothing to send.
    EXPECT_FALSE(levels().GetStorage()->NeedsSync());
}

TEST_F(GameProgressTest, CompletingALevelUnlocksTheNext) {
    levels().SetLevelResult(0, Completed(900, 7));
    EXPECT_EQ(levels().GetLevelProgress(1).state, LevelProgress::kUnlocked);
    levels().OpenLevel(1);
    EXPECT_EQ(levels().GetLevelProgress(1).state, LevelProgress::kOpen);
    EXPECT_EQ(levels().GetPreviousRecord().state, LevelProgress::kOpen);
    EXPECT_EQ(levels().GetTotalStars(), 3);
    EXPECT_EQ(levels().GetCompletedCount(), 1);
    EXPECT_TRUE(levels().IsNextLevelUnlocked(0));
    // The last level of a world never offers "next", even with the next world's first open.
    levels().SetLevelResult(9, Completed(1, 1));
    EXPECT_EQ(levels().GetLevelProgress(10).state, LevelProgress::kUnlocked);
    EXPECT_FALSE(levels().IsNextLevelUnlocked(9));
    // Completing the very last level unlocks nothing.
    levels().SetLevelResult(39, Completed(1, 1));
    EXPECT_FALSE(levels().IsNextLevelUnlocked(39));
    // The stars are 3 + 1 + 1. Level 10 is itself unlocked by now, yet its world stays closed: the
    // two conditions are separate.
    EXPECT_FALSE(levels().IsWorldOpen(10));  // 5 stars of 20
    EXPECT_TRUE(levels().IsWorldOpen(0));
    // 40 lies past the last level, 39, and is answered with false.
    EXPECT_FALSE(levels().IsWorldOpen(40));
    Restart();
    EXPECT_EQ(levels().GetLevelProgress(0).score, 900u);
    EXPECT_FLOAT_EQ(levels().GetLevelProgress(0).time, 40.f);
    levels().Reset();
    EXPECT_EQ(levels().GetCompletedCount(), 0);
    EXPECT_EQ(levels().GetLevelProgress(0).state, LevelProgress::kOpen);
}

TEST(LevelConvertor, RecordsAndKeys) {
    LevelConvertor c;
    // A key is read as a leading number: spaces and zeros in front are skipped, whatever follows
    // the digits is ignored, and a text without digits gives 0.
    const std::pair<const char*, int32_t> keys[] = {{" 7", 7}, {"7", 7}, {"07", 7}, {"7x", 7}, {"x", 0}, {"", 0}};
    for (const auto& [name, key] : keys) EXPECT_EQ(c.KeyFromJson(Json::Value(name)), key) << name;
    auto read = [&](const char* text) {
        Json::Value v;
        EXPECT_TRUE(json::Parse(text, v));
        return c.ValueFromJson(v);
    };
    EXPECT_EQ(read("{}"), LevelProgress{});
    EXPECT_EQ(read("{\"score\":4294967295}").score, 4294967295u);
    // One past the 32-bit range reads as 0 without an error, while a negative score, below,
    // throws.
    EXPECT_EQ(read("{\"score\":4294967296}").score, 0u);
    // The whole 32-bit word is kept and written back as read; only bits 0-2 count as goals.
    const LevelProgress q = read("{\"quest\":13,\"state\":true}");
    // The word is checked on its own because equality looks only at the goal bits: 13 is 1101 and
    // 5 is 0101 in binary, with the same low three bits and so two stars.
    EXPECT_EQ(q.quest, 13u);
    EXPECT_EQ(c.ValueToJson(q)["quest"].asUInt64(), 13u);
    EXPECT_EQ(q, read("{\"quest\":5,\"state\":1}"));  // equal: the same goal bits
    EXPECT_EQ(read("{\"quest\":4294967304}").quest, 8u);  // 2^32 + 8: the low 32 bits
    EXPECT_EQ(q.Stars(), 2);
    EXPECT_EQ(q.state, 1);
    for (const char* bad : {"{\"state\":\"2\"}", "{\"score\":-1}", "{\"time\":[1]}", "[1]", "\"x\""}) {
        Json::Value v;
        ASSERT_TRUE(json::Parse(bad, v));
        // A wrong type throws instead of reading as zero, so a damaged record cannot pass for an
        // empty one.
        EXPECT_ANY_THROW(c.ValueFromJson(v)) << bad;
    }
    LevelProgress r = Completed(12, 5);
    // 0.1 has no exact binary form, so it shows whether enough digits are written for the same
    // float to come back.
    r.time = 0.1f;
    r.threshold = 77;
    Json::Value written = c.ValueToJson(r);
    Json::Value back;
    ASSERT_TRUE(json::Parse(json::WriteCompact(written), back));
    const LevelProgress again = c.ValueFromJson(back);
    EXPECT_EQ(again, r);
    EXPECT_EQ(again.time, 0.1f);
    EXPECT_TRUE(written["score"].isNumeric());
}

TEST_F(GameProgressTest, FriendsProgressFromTheCloud) {
    platform::SqliteCloudStore store(device.File("online.sqlite"));
    CloudController::Instance().SetStorageService(&store.Storage());
    const char* db = CloudController::kDatabaseName;
    store.SeedDocument(db, "level_progress",
                       "{\"facebookId\":\"f1\",\"levels\":{\"a\":{\"0\":{\"state\":2,\"score\":50},\"3\":{\"score\":9}}}}");
    // This document and the next two are malformed: a score given as text, a numeric id, and
    // levels given as an array. The player's own document holds 1 for level 0 against the 70 set
    // locally below, so the ranking shows which of the two is used.
    store.SeedDocument(db, "level_progress", "{\"facebookId\":\"f2\",\"levels\":{\"a\":{\"0\":{\"score\":\"lots\"}}}}");
    store.SeedDocument(db, "level_progress", "{\"facebookId\":7,\"levels\":{\"a\":{}}}");
    store.SeedDocument(db, "level_progress", "{\"facebookId\":\"f3\",\"levels\":[1,2]}");
    store.SeedDocument(db, "level_progress", "{\"facebookId\":\"me\",\"levels\":{\"a\":{\"0\":{\"score\":1}}}}");
    CloudController::Instance().OnUserInfo("me", "Me");
    store.RunUntilIdle();
    levels().SetLevelResult(0, Completed(70, 1));
    levels().FeedFriendsProgress({{"f1", "One"}, {"f2", "Two"}, {"f3", "Three"}, {"me", "Me"}});
    store.RunUntilIdle();
    // Only the well-formed documents count; wrongly typed ones are skipped.
    EXPECT_EQ(levels().GetFriendsProgress().size(), 2u);
    const auto& byLevel = levels().GetFriendsByLevel(true);
    ASSERT_EQ(byLevel.at(0).size(), 2u);
    EXPECT_EQ(byLevel.at(0)[0].first, "me");  // the player's own local record, best first
    EXPECT_EQ(byLevel.at(0)[0].second.score, 70u);
    EXPECT_EQ(byLevel.at(0)[1].first, "f1");
    EXPECT_EQ(byLevel.at(3).size(), 2u);
    EXPECT_EQ(byLevel.at(5).size(), 1u);  // the player's zero record on a level not played

    // Within two hours of a feed with friends held, nothing is asked.
    clock.clock.Advance(7199);
    const size_t before = store.Outstanding();
    levels().FeedFriendsProgress({{"f1", "One"}});
    EXPECT_EQ(store.Outstanding(), before);
    clock.clock.Advance(1);
    levels().FeedFriendsProgress({{"f1", "One"}});
    EXPECT_EQ(store.Outstanding(), before + 1);
    // Runs the last request, so that it is not left outstanding when the local store is destroyed.
    store.RunUntilIdle();
}

}  // namespace
