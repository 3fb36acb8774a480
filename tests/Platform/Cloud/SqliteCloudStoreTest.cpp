/*
 * Drives SqliteCloudStore through its storage and scoreboard interfaces and checks the replies. A
 * request takes a callback and is carried out by the store; its reply waits until DeliverOne or
 * RunUntilIdle hands it over, and a probe keeps it for the checks. Seed calls put in rows without
 * a reply, while InjectFault, SetOffline and SetDelayFrames change how requests are answered. The
 * later tests turn to the file itself: damaged content, copies set aside, access rights and the
 * place a configured name leads to.
 */
#include "Platform/Desktop/SqliteCloudStore.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "Support/TempDir.h"

using namespace platform;

namespace {

constexpr const char* kDb = "QM_INVENTORY";

// Keeps a copy of the last reply and counts the calls, so that a reply that never came (0) differs
// from one that came twice (2). The callback holds this, so the probe must stay where it is until
// the reply has been delivered. Before that, reply is empty and must not be dereferenced.
struct StorageProbe {
    std::optional<StorageReply> reply;
    int calls = 0;
    StorageCallback Callback() {
        return [this](const StorageReply& r) {
            reply = r;
            ++calls;
        };
    }
};

// Does for scoreboard requests what StorageProbe does for documents, with the same rule: it has to
// outlive the delivery.
struct ScoreProbe {
    std::optional<ScoreBoardReply> reply;
    int calls = 0;
    ScoreBoardCallback Callback() {
        return [this](const ScoreBoardReply& r) {
            reply = r;
            ++calls;
        };
    }
};

// Doc("42", 1) gives {"facebookId":"42","value":1} and a line break. The line break matters to the
// comparisons: a store that parsed the text and wrote it out anew could lose it, although the
// meaning stayed the same. The owner goes in unescaped, so it must hold no quotes or backslashes.
std::string Doc(const std::string& owner, int value) {
    return "{\"facebookId\":\"" + owner + "\",\"value\":" + std::to_string(value) + "}\n";
}

class CloudStoreTest : public ::testing::Test {
protected:
    // Must stand before store: members are built in this order and destroyed in reverse, so the
    // folder is there when the store opens its file and outlives the store.
    testsupport::TempDir dir;
    SqliteCloudStore store{dir.file("online.sqlite")};
};

TEST_F(CloudStoreTest, InsertFindUpdateRoundTripKeepsTextByteForByte) {
    ASSERT_TRUE(store.IsOpen());
    StorageProbe inserted;
    store.Storage().InsertJsonDocument(kDb, "character", Doc("42", 1), inserted.Callback());
    // A reply never arrives inside the call, nor before the main loop delivers it.
    store.WaitUntilIdle();
    EXPECT_EQ(inserted.calls, 0);
    store.RunUntilIdle();
    ASSERT_EQ(inserted.calls, 1);
    ASSERT_TRUE(inserted.reply->Succeeded());
    // An ASSERT and not an EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(inserted.reply->documents.size(), 1u);
    const std::string id = inserted.reply->documents[0].docId;
    EXPECT_EQ(id.size(), 24u);
    // npos means that no character outside the lower-case hex digits was found; with the length
    // above, this fixes the form of an id.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(inserted.reply->collectionName, "character");

    StorageProbe updated;
    store.Storage().UpdateDocumentByDocId(kDb, "character", id, Doc("42", 2), updated.Callback());
    StorageProbe byId;
    // Asked for without waiting for the update's reply. The read must still see value 2, which
    // holds only if requests are carried out in the order they were made.
    store.Storage().FindDocumentById(kDb, "character", id, byId.Callback());
    store.RunUntilIdle();
    ASSERT_TRUE(updated.reply->Succeeded());
    ASSERT_TRUE(byId.reply->Succeeded());
    EXPECT_EQ(byId.reply->documents.at(0).json, Doc("42", 2));
    EXPECT_EQ(byId.reply->documents.at(0).docId, id);
}

TEST_F(CloudStoreTest, MissingDocumentsAnswerNoDocument) {
    struct Case {
        const char* what;
        std::function<void(StorageCallback)> call;
    };
    // With one document in place, the misses below come from the id, the value or the collection
    // asked for, not from an empty store.
    store.SeedDocument(kDb, "character", Doc("1", 1));
    const Case cases[] = {
        {"find by unknown id", [&](StorageCallback cb) { store.Storage().FindDocumentById(kDb, "character", "ffff", cb); }},
        {"update of unknown id",
         [&](StorageCallback cb) { store.Storage().UpdateDocumentByDocId(kDb, "character", "ffff", "{}", cb); }},
        {"key/value without match",
         [&](StorageCallback cb) { store.Storage().FindDocumentByKeyValue(kDb, "character", "facebookId", "2", cb); }},
        {"other collection",
         [&](StorageCallback cb) { store.Storage().FindDocumentByKeyValue(kDb, "level_progress", "facebookId", "1", cb); }},
        {"query without match",
         [&](StorageCallback cb) { store.Storage().FindDocumentsByQuery(kDb, "character", "facebookId", {"7", "8"}, 3, cb); }},
    };
    // A miss must be answered like any other request, with one call of the callback. The fresh
    // probe for each case keeps an earlier reply from passing for the new one.
    for (const auto& c : cases) {
        StorageProbe p;
        c.call(p.Callback());
        store.RunUntilIdle();
        ASSERT_EQ(p.calls, 1) << c.what;
        EXPECT_EQ(p.reply->appErrorCode, cloud_error::kNoDocument) << c.what;
        // The miss shows in the status as well as in the error code, so a caller that looks at the
        // status alone does not take it for a success.
        EXPECT_NE(p.reply->httpStatus, cloud_status::kOk) << c.what;
        EXPECT_TRUE(p.reply->documents.empty()) << c.what;
    }
}

TEST_F(CloudStoreTest, QueryFindsOwnersInCreationOrderAndEchoesRequestNumber) {
    // Created as b, a, c but asked for as a, b: the expected answer b, a can then come only from
    // the order of creation, not from the order of the values or of the alphabet.
    store.SeedDocument(kDb, "level_progress", Doc("b", 1));
    store.SeedDocument(kDb, "level_progress", Doc("a", 2));
    store.SeedDocument(kDb, "level_progress", Doc("c", 3));
    // Text that does not parse has no field to compare. The query has to pass over it without
    // failing for the others.
    store.SeedDocument(kDb, "level_progress", "not json");
    StorageProbe p;
    // The last value carries a quote and an SQL statement. It must be compared as plain text and
    // match nothing; pasted into the query, its quote would end the literal early.
    store.Storage().FindDocumentsByQuery(kDb, "level_progress", "facebookId", {"a", "b", "x'; DROP TABLE documents;--"},
                                         17, p.Callback());
    store.RunUntilIdle();
    ASSERT_TRUE(p.reply->Succeeded());
    EXPECT_EQ(p.reply->requestNumber, 17);
    ASSERT_EQ(p.reply->documents.size(), 2u);
    EXPECT_EQ(p.reply->documents[0].json, Doc("b", 1));
    EXPECT_EQ(p.reply->documents[1].json, Doc("a", 2));
}

TEST_F(CloudStoreTest, AtMostOneReplyPerFrameInRequestOrder) {
    std::vector<int> order;
    // i is captured by value because the callbacks run after the loop is over; order is captured
    // by reference and outlives them.
    for (int i = 0; i < 3; ++i)
        store.Storage().InsertJsonDocument(kDb, "character", Doc("p", i), [&order, i](const StorageReply&) { order.push_back(i); });
    // All three requests are worked off first, so the results of DeliverOne below depend on the
    // handing over alone and not on how far the work has come.
    store.WaitUntilIdle();
    // Returns true when it handed a reply over. Three replies are waiting, so three calls return
    // true and the fourth returns false.
    EXPECT_TRUE(store.DeliverOne());
    EXPECT_EQ(order, (std::vector<int>{0}));
    EXPECT_TRUE(store.DeliverOne());
    EXPECT_TRUE(store.DeliverOne());
    EXPECT_FALSE(store.DeliverOne());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(store.Outstanding(), 0u);
}

TEST_F(CloudStoreTest, InjectedFaultsShapeTheNextReplyOnly) {
    const std::string id = store.SeedDocument(kDb, "character", Doc("9", 5));
    // One row for each kind of fault tried, with the status and error code the reply must carry.
    // The last two columns are checked for the documents a reply brings, so they have no effect
    // where it brings none.
    struct Case {
        const char* what;
        CloudFault fault;
        int status;
        int code;
        bool docsParse;  // whether returned documents still parse
        bool docsTyped;  // whether "facebookId" is still text
    };
    const Case cases[] = {
        {"time-out", {CloudFault::Kind::TimeOut}, cloud_status::kNoAnswer, 0, true, true},
        {"server error", {CloudFault::Kind::ServerError}, cloud_status::kServerError, cloud_error::kServerError, true, true},
        {"app error", {CloudFault::Kind::AppError, cloud_error::kNoDocument}, cloud_status::kNotFound, cloud_error::kNoDocument,
         true, true},
        {"malformed", {CloudFault::Kind::MalformedReply}, cloud_status::kOk, 0, false, false},
        {"wrong types", {CloudFault::Kind::WrongTypes}, cloud_status::kOk, 0, true, false},
    };
    for (const auto& c : cases) {
        // One fault, then two equal requests: the first uses the fault up, and the second must be
        // answered as if there had been none.
        store.InjectFault(CloudOperation::FindById, c.fault);
        StorageProbe faulty, healthy;
        store.Storage().FindDocumentById(kDb, "character", id, faulty.Callback());
        store.Storage().FindDocumentById(kDb, "character", id, healthy.Callback());
        store.RunUntilIdle();
        ASSERT_EQ(faulty.calls, 1) << c.what;
        EXPECT_EQ(faulty.reply->httpStatus, c.status) << c.what;
        EXPECT_EQ(faulty.reply->appErrorCode, c.code) << c.what;
        // Reads as a rule: a status other than kOk must never count as success. For the malformed
        // and wrongly typed replies, whose status is kOk, this line demands nothing.
        EXPECT_FALSE(faulty.reply->Succeeded() && c.status != cloud_status::kOk) << c.what;
        for (const auto& d : faulty.reply->documents) {
            Json::Value v;
            const bool parses = Json::Reader().parse(d.json, v);
            EXPECT_EQ(parses, c.docsParse) << c.what;
            // parses is tested first, so the field is looked up only in a value that was read.
            // Malformed text gives false here and above; wrong types give true above and false
            // here, since the text parses but the id is no string.
            EXPECT_EQ(parses && v["facebookId"].isString(), c.docsTyped) << c.what;
        }
        ASSERT_TRUE(healthy.reply->Succeeded()) << c.what;
        // The same document comes back whole in every round, so a fault changes the reply and not
        // what is stored.
        EXPECT_EQ(healthy.reply->documents.at(0).json, Doc("9", 5)) << c.what;
    }
}

TEST_F(CloudStoreTest, LostAnswersAndOfflineRequests) {
    // A reply that never comes: the callback is never called, nothing stays outstanding.
    StorageProbe never;
    // The 0 fills the place of the error code so that executed can be given by position. With it,
    // the request is carried out although its answer is lost.
    store.InjectFault(CloudOperation::Insert, {CloudFault::Kind::NeverAnswer, 0, /*executed=*/true});
    store.Storage().InsertJsonDocument(kDb, "character", Doc("n", 1), never.Callback());
    store.RunUntilIdle();
    EXPECT_EQ(never.calls, 0);
    EXPECT_EQ(store.Outstanding(), 0u);
    // ... but the write it carried was committed.
    StorageProbe found;
    // Insert was the faulted operation; the search is another one and gets its answer as usual.
    store.Storage().FindDocumentByKeyValue(kDb, "character", "facebookId", "n", found.Callback());
    store.RunUntilIdle();
    EXPECT_TRUE(found.reply->Succeeded());

    // Offline: status -1 and nothing written, never a success.
    store.SetOffline(true);
    StorageProbe offline;
    store.Storage().InsertJsonDocument(kDb, "character", Doc("o", 1), offline.Callback());
    store.RunUntilIdle();
    EXPECT_EQ(offline.reply->httpStatus, cloud_status::kNoAnswer);
    // The store has to be online again before the search. Offline, the answer would be kNoAnswer
    // whatever is stored; kNoDocument shows that the insert left nothing behind.
    store.SetOffline(false);
    StorageProbe none;
    store.Storage().FindDocumentByKeyValue(kDb, "character", "facebookId", "o", none.Callback());
    store.RunUntilIdle();
    EXPECT_EQ(none.reply->appErrorCode, cloud_error::kNoDocument);
}

TEST_F(CloudStoreTest, DelayedRepliesWaitTheirFrames) {
    store.SetDelayFrames(CloudOperation::Insert, 2);
    StorageProbe p;
    store.Storage().InsertJsonDocument(kDb, "character", Doc("d", 1), p.Callback());
    // The insert is finished before the frames are counted. Otherwise a false from DeliverOne
    // could mean unfinished work and not the delay.
    store.WaitUntilIdle();
    // With a delay of 2, the first two calls use up the frames and deliver nothing, and the third
    // hands the reply over.
    EXPECT_FALSE(store.DeliverOne());
    EXPECT_FALSE(store.DeliverOne());
    EXPECT_TRUE(store.DeliverOne());
    EXPECT_EQ(p.calls, 1);
}

TEST(CloudStoreSharing, TwoStoresOnOneFileSeeEachOthersWrites) {
    testsupport::TempDir dir;
    SqliteCloudStore deviceA(dir.file("shared.sqlite"));
    SqliteCloudStore deviceB(dir.file("shared.sqlite"));
    StorageProbe a;
    deviceA.Storage().InsertJsonDocument(kDb, "character", Doc("p", 1), a.Callback());
    // The insert is complete before the second store asks. Both stores stay open on the file, so
    // the second has to find the row without being reopened.
    deviceA.RunUntilIdle();
    StorageProbe b;
    deviceB.Storage().FindDocumentByKeyValue(kDb, "character", "facebookId", "p", b.Callback());
    deviceB.RunUntilIdle();
    ASSERT_TRUE(b.reply->Succeeded());
    // Equal ids show that both stores speak of the same document; the id belongs to the stored
    // row, not to the store that made it.
    EXPECT_EQ(b.reply->documents.at(0).docId, a.reply->documents.at(0).docId);
}

TEST(CloudStoreOpening, UnopenableFileAnswersNoAnswer) {
    // The folder does not exist, so no file can be made in it. The store object can still be used:
    // it takes requests and answers them through the callback, and callers need no separate path
    // for it.
    SqliteCloudStore store("/nonexistent-folder/deep/online.sqlite");
    EXPECT_FALSE(store.IsOpen());
    StorageProbe p;
    store.Storage().InsertJsonDocument(kDb, "character", "{}", p.Callback());
    store.RunUntilIdle();
    ASSERT_EQ(p.calls, 1);
    EXPECT_EQ(p.reply->httpStatus, cloud_status::kNoAnswer);
}

// Reads in binary blocks and appends by count, so zero bytes are kept. A file that cannot be
// opened gives an empty string, just as an empty one does; a comparison with content that is not
// empty therefore also shows that the file exists.
std::string ReadAll(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

TEST(CloudStoreOpening, AnUnreadableFileIsKeptAsideOnceAndANewStoreStarts) {
    // Not a database at all (with a journal beside it), and a database's header over damaged pages.
    const std::string garbage(4096, 'x');
    // An SQLite file begins with 16 bytes: the 15 characters of this text and a zero byte. The
    // zero is added apart because a string built from a literal ends at the first one. The second
    // content is thus 16 + 4096 = 4112 bytes, with a valid start and nothing usable behind it.
    for (const std::string& content : {garbage, std::string("SQLite format 3") + '\0' + garbage}) {
        const bool header = content != garbage;
        SCOPED_TRACE(header);
        testsupport::TempDir dir;
        const std::string path = dir.file("online.sqlite");
        for (const std::string& file : {path, path + "-wal"}) {
            // The journal is written only for the first content; the file with the header stands
            // alone.
            if (header && file != path) continue;
            FILE* f = std::fopen(file.c_str(), "wb");
            ASSERT_TRUE(f);
            std::fwrite(content.data(), 1, content.size(), f);
            std::fclose(f);
        }
        testing::internal::CaptureStderr();
        {
            SqliteCloudStore store(path);
            ASSERT_TRUE(store.IsOpen());
            StorageProbe p;
            store.Storage().InsertJsonDocument(kDb, "character", Doc("p", 1), p.Callback());
            store.RunUntilIdle();
            // It is not enough that the store opens: the new file has to take a write at once, in
            // the same run that found the damage.
            ASSERT_TRUE(p.reply->Succeeded());
        }
        // Taken after the block, so whatever the store writes while closing is included.
        const std::string firstStart = testing::internal::GetCapturedStderr();
        EXPECT_NE(firstStart.find(path + ".damaged"), std::string::npos) << firstStart;
        // The damaged file (and its journal) are kept byte for byte, under names that belong together.
        EXPECT_EQ(ReadAll(path + ".damaged"), content);
        if (!header) {
            // SQLite names a journal after its database with "-wal" at the end. The copy's journal
            // is therefore ".damaged-wal" and not "-wal.damaged", which would no longer belong to
            // the copy.
            EXPECT_EQ(ReadAll(path + ".damaged-wal"), content);
        }

        // The next start is clean and finds what the new store holds.
        testing::internal::CaptureStderr();
        SqliteCloudStore again(path);
        StorageProbe q;
        again.Storage().FindDocumentByKeyValue(kDb, "character", "facebookId", "p", q.Callback());
        again.RunUntilIdle();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(q.reply->Succeeded());
        // One document, the one inserted in the first run: the second start opened the new store
        // and did not begin another.
        EXPECT_EQ(q.reply->documents.size(), 1u);
    }
}

// A copy set aside at an earlier start stays as it was: the next one takes the next name, and the
// message says which.
TEST(CloudStoreOpening, AnEarlierSetAsideCopyIsNeverOverwritten) {
    testsupport::TempDir dir;
    const std::string path = dir.file("online.sqlite");
    // ASSERT_TRUE returns from the function it stands in, which must return void. Here it leaves
    // the lambda and not the test.
    auto write = [](const std::string& file, const std::string& content) {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    };
    write(path + ".damaged", "the first copy");
    write(path + ".damaged-wal", "its journal");
    // ".damaged" is taken from the beginning, so the first round has to choose ".damaged.1" and
    // the second, which finds that taken too, ".damaged.2".
    for (const char* copy : {".damaged.1", ".damaged.2"}) {
        // Also replaces the new store that the round before left under this name, so each round
        // starts with an unreadable file.
        write(path, std::string(4096, 'x'));
        write(path + "-wal", "a journal");
        testing::internal::CaptureStderr();
        { SqliteCloudStore store(path); }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kept as " + path + copy), std::string::npos) << said;
        EXPECT_EQ(ReadAll(path + copy), std::string(4096, 'x'));
        // The number comes before "-wal", so the journal still carries the full name of its copy.
        EXPECT_EQ(ReadAll(path + copy + "-wal"), "a journal");
    }
    EXPECT_EQ(ReadAll(path + ".damaged"), "the first copy");
    EXPECT_EQ(ReadAll(path + ".damaged-wal"), "its journal");
}

// ---- scoreboard --------------------------------------------------------------------------------

constexpr const char* kGame = "Quillmoor_Survival";

TEST_F(CloudStoreTest, ScoresSaveEditAndListByUser) {
    ScoreProbe none;
    store.ScoreBoard().GetScoresByUser(kGame, "u1", none.Callback());
    store.RunUntilIdle();
    // A user without scores is answered with an error code and not with an empty list.
    EXPECT_EQ(none.reply->appErrorCode, cloud_error::kNoScores);

    ScoreProbe saved;
    store.ScoreBoard().SaveUserScore(kGame, "u1", 120.0, saved.Callback());
    store.RunUntilIdle();
    ASSERT_TRUE(saved.reply->Succeeded());
    const std::string id = saved.reply->scores.at(0).scoreId;
    // Lies between the first score's old value of 120 and its new one of 500, so the order of the
    // list below depends on whether the edit took effect.
    store.SeedScore(kGame, "u1", 300.0);

    ScoreProbe edited, unknown, listed;
    store.ScoreBoard().EditScoreValueById(id, 500.0, edited.Callback());
    store.ScoreBoard().EditScoreValueById("nope", 1.0, unknown.Callback());
    // Queued behind both edits, so the list must already show the new value.
    store.ScoreBoard().GetScoresByUser(kGame, "u1", listed.Callback());
    store.RunUntilIdle();
    ASSERT_TRUE(edited.reply->Succeeded());
    EXPECT_EQ(edited.reply->scores.at(0).value, 500.0);
    EXPECT_EQ(unknown.reply->appErrorCode, cloud_error::kScoreIdUnknown);
    // Two scores, the saved and the seeded one: the edit of an unknown id has not added a third.
    ASSERT_EQ(listed.reply->scores.size(), 2u);
    EXPECT_EQ(listed.reply->scores[0].scoreId, id);  // best first
    EXPECT_EQ(listed.reply->scores[1].value, 300.0);
}

TEST_F(CloudStoreTest, TopRankersRankUsersByBestAndAttachTheirDocuments) {
    ScoreProbe empty;
    store.ScoreBoard().GetTopNRankers(kGame, 20, empty.Callback());
    store.RunUntilIdle();
    // Unlike the scores of a single user, the ranking of a game without scores is a success with
    // an empty list.
    ASSERT_TRUE(empty.reply->Succeeded());
    EXPECT_TRUE(empty.reply->scores.empty());

    store.SeedScore(kGame, "a", 100);
    store.SeedScore(kGame, "b", 300);
    // The user's second score. Rankings count the best one, so a stands at 400, neither at 100 nor
    // at the sum of 500, and appears once. The result is a 400, b 300, c 300.
    store.SeedScore(kGame, "a", 400);
    store.SeedScore(kGame, "c", 300);  // ties keep the earlier score first
    // Higher than all others but in another game: it would lead the list if the game's name were
    // not compared.
    store.SeedScore("other game", "d", 1000);
    store.SeedDocument(kDb, "leaderboard", "{\"facebookId\":\"b\",\"leaderboard\":{\"a\":{\"2\":\"Bea\"}}}");

    // Names the collection whose documents go along with the scores. It is set before the requests
    // whose replies are to carry them.
    store.ScoreBoard().AttachDocuments(kDb, "leaderboard");
    ScoreProbe top, top2, rankC, rankX;
    store.ScoreBoard().GetTopNRankers(kGame, 20, top.Callback());
    store.ScoreBoard().GetTopNRankers(kGame, 2, top2.Callback());
    store.ScoreBoard().GetUserRanking(kGame, "c", rankC.Callback());
    store.ScoreBoard().GetUserRanking(kGame, "x", rankX.Callback());
    store.RunUntilIdle();
    ASSERT_EQ(top.reply->scores.size(), 3u);
    EXPECT_EQ(top.reply->scores[0].userName, "a");
    EXPECT_EQ(top.reply->scores[0].value, 400);
    EXPECT_EQ(top.reply->scores[1].userName, "b");
    EXPECT_EQ(top.reply->scores[1].rank, 2);
    // The document's facebookId equals the user name b, so it is attached there; a has no such
    // document and gets an empty list.
    ASSERT_EQ(top.reply->scores[1].attachedDocuments.size(), 1u);
    EXPECT_TRUE(top.reply->scores[0].attachedDocuments.empty());
    EXPECT_EQ(top.reply->scores[2].userName, "c");
    EXPECT_EQ(top2.reply->scores.size(), 2u);
    ASSERT_TRUE(rankC.reply->Succeeded());
    // Equal values do not share a rank: b and c both have 300, yet b is 2 and c is 3.
    EXPECT_EQ(rankC.reply->scores.at(0).rank, 3);
    // A user who is not in the ranking gets the same error code as one whose scores are listed and
    // who has none.
    EXPECT_EQ(rankX.reply->appErrorCode, cloud_error::kNoScores);
}

TEST_F(CloudStoreTest, ScoreBoardFaults) {
    const std::string id = store.SeedScore(kGame, "u", 10);
    store.InjectFault(CloudOperation::EditScore, {CloudFault::Kind::AppError, cloud_error::kScoreEditRefused});
    ScoreProbe refused, timedOut;
    store.ScoreBoard().EditScoreValueById(id, 50, refused.Callback());
    // Set while the edit's reply is still to be delivered. Each fault names its operation, so this
    // one waits for the save and leaves the edit alone.
    store.InjectFault(CloudOperation::SaveScore, {CloudFault::Kind::TimeOut});
    store.ScoreBoard().SaveUserScore(kGame, "u", 70, timedOut.Callback());
    store.RunUntilIdle();
    EXPECT_EQ(refused.reply->appErrorCode, cloud_error::kScoreEditRefused);
    EXPECT_EQ(timedOut.reply->httpStatus, cloud_status::kNoAnswer);
    ScoreProbe listed;
    store.ScoreBoard().GetScoresByUser(kGame, "u", listed.Callback());
    store.RunUntilIdle();
    ASSERT_EQ(listed.reply->scores.size(), 1u);  // neither the refused edit nor the lost save stored anything
    // Still 10 and not 50: a fault given without executed keeps the request from changing the
    // store.
    EXPECT_EQ(listed.reply->scores[0].value, 10);
}

}  // namespace

// The store holds this player's ids and other players' documents: only its owner reads it, whether
// it is new or was left readable by an earlier version.
TEST(CloudStoreFile, IsPrivateToItsOwner) {
    testsupport::TempDir dir;
    const std::string older = dir.file("older.sqlite");
    FILE* f = std::fopen(older.c_str(), "w");
    ASSERT_TRUE(f);
    std::fclose(f);
    // Set explicitly because the rights of a file made by fopen depend on the process's umask. The
    // test needs a file that others can read to begin with.
    ASSERT_EQ(::chmod(older.c_str(), 0644), 0);
    for (const std::string& path : {dir.file("new.sqlite"), older}) {
        SqliteCloudStore store(path);
        EXPECT_TRUE(store.IsOpen()) << path;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type from st_mode and leaves the rights. 0600 is expected of the
        // new file and of the one that began with 0644.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
}

// ---- the file cloud_store names ------------------------------------------------------------------

TEST(CloudStoreFile, ARelativeNameLiesInTheDataFolder) {
    // Pairs a setting with the path and place it must give. What leads out of the folder is a ".."
    // that is a whole part of the path: "a..b.sqlite" merely contains dots and stays inside. The
    // path is joined as written and not shortened, so "../shared.sqlite" gives
    // "/data/../shared.sqlite".
    struct Case {
        const char* setting;
        const char* path;
        CloudStorePlace place;
    } cases[] = {
        {"", "/data/online.sqlite", CloudStorePlace::DataFolder},
        {"mine.sqlite", "/data/mine.sqlite", CloudStorePlace::DataFolder},
        {"sub/a..b.sqlite", "/data/sub/a..b.sqlite", CloudStorePlace::DataFolder},
        {"../shared.sqlite", "/data/../shared.sqlite", CloudStorePlace::Elsewhere},
        {"sub/../../x", "/data/sub/../../x", CloudStorePlace::Elsewhere},
        {"/srv/shared.sqlite", "/srv/shared.sqlite", CloudStorePlace::Elsewhere},
    };
    for (const auto& c : cases) {
        // Starts as Elsewhere, so in the DataFolder rows the right value can come only from the
        // function setting it.
        CloudStorePlace place = CloudStorePlace::Elsewhere;
        EXPECT_EQ(CloudStoreFile("/data/", c.setting, place), c.path) << c.setting;
        EXPECT_EQ(place, c.place) << c.setting;
    }
}

// A file named outside the data folder is used only when it is missing or an SQLite database: any
// other file is left byte for byte with its rights, nothing is set aside, and the store is closed.
// A database there keeps its rights too.
TEST(CloudStoreFile, AFileElsewhereIsUsedOnlyWhenItIsADatabase) {
    testsupport::TempDir dir;
    auto write = [](const std::string& path, const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        ::chmod(path.c_str(), 0644);
    };
    write(dir.file("notes.txt"), "the player's own notes\n");
    write(dir.file("empty"), "");
    ::mkdir(dir.file("folder").c_str(), 0755);
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    // Files that are not databases, a folder and a pipe: the store has to refuse each one,
    // whatever kind of entry it is.
    for (const char* name : {"notes.txt", "empty", "folder", "pipe"}) {
        const std::string path = dir.file(name);
        const bool isFile = std::filesystem::is_regular_file(path);  // a pipe is not read: it would block
        const std::string before = isFile ? ReadAll(path) : "";
        testing::internal::CaptureStderr();
        {
            SqliteCloudStore store(path, CloudStorePlace::Elsewhere);
            EXPECT_FALSE(store.IsOpen()) << name;
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // The message has to name the path, so that the player can tell which file was refused.
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
        EXPECT_EQ(isFile ? ReadAll(path) : "", before) << name;
        EXPECT_EQ(std::filesystem::is_regular_file(path), isFile) << name;
        struct stat st {};
        // lstat looks at the entry itself and does not follow a link, so a link put in its place
        // would not pass for the old entry.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << name;
        // The name is made a std::string because comparing two char pointers would compare
        // addresses. The folder was made with 0755, the others with 0644.
        EXPECT_EQ(st.st_mode & 0777, std::string(name) == "folder" ? 0755u : 0644u) << name;
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << name;
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << name;
    }

    // Missing: made, and private. A database: used, its rights as they were.
    const std::string shared = dir.file("shared.sqlite");
    {
        SqliteCloudStore store(shared, CloudStorePlace::Elsewhere);
        ASSERT_TRUE(store.IsOpen());
        struct stat st {};
        ASSERT_EQ(::stat(shared.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // 0640 differs from the 0600 the store gives a file it makes, so if the second opening set the
    // rights again, the last check would show it.
    ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
    SqliteCloudStore again(shared, CloudStorePlace::Elsewhere);
    EXPECT_TRUE(again.IsOpen());
    struct stat st {};
    ASSERT_EQ(::stat(shared.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
