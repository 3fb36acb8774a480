/*
 * Runs CloudController against a local SQLite store that stands for the online one. A
 * synchronisation first looks up the player's document for a group; the answer decides whether the
 * document is taken, the local data is uploaded, or both are kept as a conflict for the player to
 * settle. Requests are answered when the store is run, so a test can look at the state while they
 * are pending, change data in between, or inject a fault. The services under test are simple fakes
 * with one collection of numbers each.
 */
#include "Game/Progress/CloudController.h"

#include <gtest/gtest.h>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "ProgressEnv.h"

using namespace game;
using platform::CloudFault;
using platform::CloudOperation;

namespace {

// An enum with a fixed underlying type and no enumerators: any int32_t can be cast to it, so tests
// use plain numbers as keys.
enum TestKey : int32_t {};
using IntCollection = CloudCollection<TestKey, int32_t, IntegerConvertor<TestKey, 1, 0>>;

// A synchronised service with one collection.
class FakeService : public ISynchronizable {
public:
    // The collection is added before LoadLocal, so that the load finds it and can fill it from the
    // file.
    explicit FakeService(const std::string& file, const std::string& collection = "values") : storage(file) {
        values = storage.Add(std::make_unique<IntCollection>(collection));
        storage.LoadLocal();
    }
    CloudStorage* GetStorage() override { return &storage; }
    // Takes the cloud's values in place of the local ones, and counts the call.
    void OnCloudData(const Json::Value& document) override {
        ++cloudData;
        storage.ReplaceFrom(document);
    }
    void OnSynchronized() override { ++synchronized; }

    // Sets a value and saves it as a local change. From then on the storage reports NeedsSync
    // until an upload or MarkSynchronized settles it.
    void Change(int32_t key, int32_t value) {
        values->Set(TestKey(key), value, 0);
        storage.SaveLocal(false);
    }

    CloudStorage storage;
    // Points into storage, which owns the collection, so it is valid as long as the service.
    IntCollection* values;
    int cloudData = 0;
    int synchronized = 0;
};

// Sets up two groups with different rules: the character asks the player on a conflict, the
// leaderboard does not. The device comes first because the store's file lies on it, and the
// handlers record completions and conflicts for the tests to compare.
class CloudControllerTest : public ::testing::Test {
protected:
    progresstest::Device device;
    testsupport::ScopedPlatformService platformService;
    progresstest::ScopedClock clock;
    platform::SqliteCloudStore store{device.File("online.sqlite")};
    CloudController controller;
    FakeService character{"character.cloud"};
    FakeService board{"leadeboard.cloud", "leaderboard"};
    int completions = 0;
    std::vector<std::vector<SyncCollectionId>> conflicts;

    void SetUp() override {
        controller.SetStorageService(&store.Storage());
        controller.AddSynchronizable(SyncCharacter, &character, true);
        controller.AddSynchronizable(SyncLeaderboard, &board, false);
        controller.Init();
        controller.SetCompletionHandler([this](CloudController&) { ++completions; });
        controller.SetConflictHandler(
            [this](CloudController&, const std::vector<SyncCollectionId>& keys) { conflicts.push_back(keys); });
    }

    // Runs the store until nothing is left to answer, including an upload that is started by the
    // answer to a find.
    void Pump() { store.RunUntilIdle(); }

    // Another device's document for the player.
    std::string SeedCloud(const std::string& group, const std::string& collection, int32_t value, int64_t ts,
                          int version = 1) {
        // The owner is fixed to p1, the player the tests sign in first, and the value goes under
        // key 1, as text like the stored counts.
        return store.SeedDocument(CloudController::kDatabaseName, group,
                                  "{\"facebookId\":\"p1\",\"timestamp\":" + std::to_string(ts) +
                                      ",\"version\":" + std::to_string(version) + ",\"" + collection +
                                      "\":{\"a\":{\"1\":\"" + std::to_string(value) + "\"},\"rep\":false}}");
    }

    // Reads back p1's document for a group. It pumps, so other pending requests are answered too;
    // do not call it where something must stay in flight. The result is null when the find does
    // not succeed.
    Json::Value CloudDocument(const std::string& group) {
        std::optional<platform::StorageReply> reply;
        store.Storage().FindDocumentByKeyValue(CloudController::kDatabaseName, group, "facebookId", "p1",
                                               [&](const platform::StorageReply& r) { reply = r; });
        Pump();
        Json::Value v;
        if (reply && reply->Succeeded()) json::Parse(reply->documents.back().json, v);
        return v;
    }
};

// Even a forced synchronisation sends nothing before a user is known. Signing in then forces one
// of its own, which looks up the leaderboard too although it has no changes.
TEST_F(CloudControllerTest, NothingWithoutAUserAndThrottledWithin120Seconds) {
    character.Change(1, 5);
    controller.SynchronizeAll(true);
    EXPECT_EQ(controller.GetPendingRequests(), 0);
    controller.OnUserInfo("p1", "Pat");
    EXPECT_EQ(controller.GetPendingRequests(), 2);  // forced: every group is looked up
    Pump();
    EXPECT_EQ(controller.GetPendingRequests(), 0);
    EXPECT_EQ(device.Secure()["cloud_lastsync"], std::to_string(clock.clock.Now()));

    character.Change(1, 6);
    // 119 s after the last synchronisation an unforced one is still held back; one more second
    // makes 120 and lets it through. Then 1 request is pending, not 2, because an unforced run
    // passes over the unchanged leaderboard.
    clock.clock.Advance(119);
    controller.SynchronizeAll(false);
    EXPECT_EQ(controller.GetPendingRequests(), 0);
    clock.clock.Advance(1);
    controller.SynchronizeAll(false);
    EXPECT_EQ(controller.GetPendingRequests(), 1);
    Pump();
}

TEST_F(CloudControllerTest, NoDocumentUploadsLocalChangesAndMarksThemSynchronized) {
    character.Change(1, 5);
    controller.OnUserInfo("p1", "Pat");
    Pump();
    const Json::Value doc = CloudDocument("character");
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc["facebookId"].asString(), "p1");
    EXPECT_EQ(doc["version"].asInt(), 1);
    EXPECT_EQ(doc["timestamp"].asInt64(), clock.clock.Now());
    EXPECT_EQ(doc["values"]["a"]["1"].asString(), "5");
    // The local timestamp now equals the document's, which later synchronisations compare against,
    // and the kept document id says where the next upload goes.
    EXPECT_FALSE(character.storage.NeedsSync());
    EXPECT_EQ(character.storage.GetTimestamp(), clock.clock.Now());
    EXPECT_FALSE(controller.GetEntry(SyncCharacter)->documentId.empty());
    EXPECT_GE(character.synchronized, 1);
    // The leaderboard had no changes: nothing was uploaded for it.
    EXPECT_TRUE(CloudDocument("leaderboard").isNull());
}

// The outcome depends on three things: whether the device has changes, whether the document is
// newer than the device's last synchronisation, and whether its data version is higher than the
// one known here.
TEST_F(CloudControllerTest, DecisionRules) {
    struct Case {
        const char* what;
        bool localChange;
        int64_t cloudTsOffset;  // against now
        int version;
        bool expectConflict;
        bool expectCloudTaken;
    };
    const Case cases[] = {
        {"no local change: the cloud wins", false, -10, 1, false, true},
        {"local change, cloud newer, ask group: conflict", true, +0, 1, true, false},
        {"local change, cloud older than the last sync: device wins", true, -10000, 1, false, false},
        {"newer data version: always a conflict", false, -10, 2, true, false},
    };
    for (const auto& c : cases) {
        // A device, store and controller for each case, since the files and the last
        // synchronisation would otherwise carry over to the next.
        progresstest::Device dev;
        platform::SqliteCloudStore s(dev.File("online.sqlite"));
        CloudController cc;
        cc.SetStorageService(&s.Storage());
        FakeService svc("character.cloud");
        cc.AddSynchronizable(SyncCharacter, &svc, true);
        std::vector<SyncCollectionId> kept;
        cc.SetConflictHandler([&](CloudController&, const std::vector<SyncCollectionId>& k) { kept = k; });
        // The device synchronised once, 1000 s ago.
        svc.Change(1, 1);
        // Value 1 is now synchronised, so the 2 set below is the one local change. Measured
        // against this moment, an offset of -10 is 990 s later and one of -10000 is 9000 s
        // earlier.
        svc.storage.MarkSynchronized(static_cast<int32_t>(clock.clock.Now() - 1000));
        if (c.localChange) svc.Change(1, 2);
        s.SeedDocument(CloudController::kDatabaseName, "character",
                       "{\"facebookId\":\"p1\",\"timestamp\":" + std::to_string(clock.clock.Now() + c.cloudTsOffset) +
                           ",\"version\":" + std::to_string(c.version) + ",\"values\":{\"a\":{\"1\":\"9\"}}}");
        cc.OnUserInfo("p1", "Pat");
        s.RunUntilIdle();
        EXPECT_EQ(!kept.empty(), c.expectConflict) << c.what;
        EXPECT_EQ(cc.IsNewerVersion(), c.version > 1) << c.what;
        // 9 is the cloud's value, 2 the local change and 1 the last synchronised value. In a
        // conflict the device keeps what it has until the player decides.
        EXPECT_EQ(svc.values->Get(TestKey(1), 0), c.expectCloudTaken ? 9 : (c.localChange ? 2 : 1)) << c.what;
        EXPECT_EQ(cc.GetConflictDocuments().count(SyncCharacter), c.expectConflict ? 1u : 0u) << c.what;
        // Makes the fixture's device the active one again before dev goes out of scope.
        device.Activate();
    }
}

// A newer version's copy of one group is told about even when another group's ordinary answer
// comes after it: the menu reads the flag once every answer is in. Once the kept copy is given up,
// nothing is told any more.
TEST_F(CloudControllerTest, ANewerCopyOfOneGroupStaysToldAfterAnOrdinaryAnswerForAnother) {
    // Version 2 is higher than the 1 this controller uploads, so the document is kept as a
    // conflict although the device has no changes.
    SeedCloud("character", "values", 9, clock.clock.Now() - 10, /*version=*/2);
    controller.OnUserInfo("p1", "Pat");
    Pump();
    ASSERT_TRUE(controller.IsNewerVersion());
    board.Change(1, 3);
    SeedCloud("leaderboard", "leaderboard", 5, clock.clock.Now() - 10);
    controller.Synchronize(SyncLeaderboard, true);
    Pump();
    EXPECT_TRUE(controller.IsNewerVersion()) << "the character's newer copy is still kept";
    EXPECT_EQ(controller.GetConflictDocuments().count(SyncCharacter), 1u);
    EXPECT_EQ(character.values->Get(TestKey(1), 0), 0) << "the newer copy was not taken";
    // The flag follows the kept documents: with them gone it is false again.
    controller.ClearConflictDocuments();
    EXPECT_FALSE(controller.IsNewerVersion());
}

// The document is 50 s ahead of the device's clock, which for the character would mean a conflict.
// This group was added without asking, so the local 77 replaces the cloud's 5 and no handler is
// called.
TEST_F(CloudControllerTest, GroupsThatDoNotAskUploadOverANewerDocument) {
    board.Change(1, 77);
    SeedCloud("leaderboard", "leaderboard", 5, clock.clock.Now() + 50);
    controller.OnUserInfo("p1", "Pat");
    Pump();
    EXPECT_TRUE(conflicts.empty());
    EXPECT_EQ(CloudDocument("leaderboard")["leaderboard"]["a"]["1"].asString(), "77");
}

TEST_F(CloudControllerTest, ResumeWithCloudOrDeviceAndKeepTheFirstConflict) {
    character.Change(1, 2);
    SeedCloud("character", "values", 9, clock.clock.Now() + 5);
    controller.OnUserInfo("p1", "Pat");
    Pump();
    ASSERT_EQ(conflicts.size(), 1u);
    // A second conflict for the key keeps the first document.
    controller.Synchronize(SyncCharacter, true);
    Pump();
    EXPECT_EQ(controller.GetConflictDocuments().size(), 1u);
    const int before = completions;
    // Taking the cloud's side needs no request: the kept document is applied, the conflict is
    // removed and the completion handler runs within the call, with no Pump between.
    controller.ResumeSynchronization(SyncCharacter, /*useLocal=*/false);
    EXPECT_EQ(character.values->Get(TestKey(1), 0), 9);
    EXPECT_TRUE(controller.GetConflictDocuments().empty());
    EXPECT_EQ(completions, before + 1);

    character.Change(1, 3);
    // Keeping the device's side sends an upload instead, so the result can be seen after the Pump.
    // It works here with no conflict kept any more.
    controller.ResumeSynchronization(SyncCharacter, /*useLocal=*/true);
    Pump();
    EXPECT_EQ(CloudDocument("character")["values"]["a"]["1"].asString(), "3");
}

// Whatever goes wrong, the local change must survive: it stays marked for upload, its value is
// untouched, no request is left pending, and the next run succeeds.
TEST_F(CloudControllerTest, FaultsAreNeverTakenForSuccess) {
    struct Case {
        const char* what;
        CloudOperation op;
        CloudFault fault;
    };
    const Case cases[] = {
        {"find times out", CloudOperation::FindByKeyValue, {CloudFault::Kind::TimeOut}},
        {"find server error", CloudOperation::FindByKeyValue, {CloudFault::Kind::ServerError}},
        {"find wrongly typed", CloudOperation::FindByKeyValue, {CloudFault::Kind::WrongTypes}},
        {"upload times out", CloudOperation::Insert, {CloudFault::Kind::TimeOut}},
        {"upload server error", CloudOperation::Insert, {CloudFault::Kind::ServerError}},
        {"upload answer malformed", CloudOperation::Insert, {CloudFault::Kind::MalformedReply}},
        {"upload answer wrongly typed", CloudOperation::Insert, {CloudFault::Kind::WrongTypes}},
        // No answer at all tells nothing (the kit's own time-out is the TimeOut case), but still
        // nothing counts as uploaded.
        {"upload never answered", CloudOperation::Insert, {CloudFault::Kind::NeverAnswer}},
    };
    for (const auto& c : cases) {
        progresstest::Device dev;
        platform::SqliteCloudStore s(dev.File("online.sqlite"));
        CloudController cc;
        cc.SetStorageService(&s.Storage());
        FakeService svc("character.cloud");
        cc.AddSynchronizable(SyncCharacter, &svc, true);
        svc.Change(1, 4);
        // The find cases need a document to be found. The upload cases need none, so that the find
        // succeeds empty and the controller goes on to insert.
        if (c.op != CloudOperation::Insert)
            s.SeedDocument(CloudController::kDatabaseName, "character",
                           "{\"facebookId\":\"p1\",\"timestamp\":5,\"version\":1,\"values\":{\"a\":{\"1\":\"9\"}}}");
        s.InjectFault(c.op, c.fault);
        cc.OnUserInfo("p1", "Pat");
        s.RunUntilIdle();
        // A request that is never answered leaves no error to report, so this one case expects no
        // failure.
        EXPECT_EQ(cc.IsFailed(), c.fault.kind != CloudFault::Kind::NeverAnswer) << c.what;
        EXPECT_EQ(cc.GetPendingRequests(), 0) << c.what;
        EXPECT_TRUE(svc.storage.NeedsSync()) << c.what;          // still to be uploaded
        EXPECT_EQ(svc.values->Get(TestKey(1), 0), 4) << c.what;  // nothing taken from a bad answer
        // A failed find does not count as a synchronisation (an upload's find did succeed).
        if (c.op != CloudOperation::Insert) {
            // 0 means no synchronisation yet, so the 120 s limit does not hold back the next try.
            EXPECT_EQ(cc.GetLastSyncTime(), 0) << c.what;
        }
        // The next run, with the fault gone, goes through.
        cc.SynchronizeAll(true);
        s.RunUntilIdle();
        EXPECT_FALSE(cc.IsFailed()) << c.what;
        device.Activate();
    }
}

// The upload carries the value 1 while the device already holds 2. Its answer must not clear the
// mark, or the 2 would never be sent.
TEST_F(CloudControllerTest, ChangesDuringAnUploadStayMarked) {
    character.Change(1, 1);
    // The delay keeps the upload in flight long enough for the change below to fall between its
    // sending and its answer.
    store.SetDelayFrames(CloudOperation::Insert, 3);
    controller.OnUserInfo("p1", "Pat");
    // Deliver the find; the upload is now in flight.
    store.WaitUntilIdle();
    store.DeliverOne();
    character.Change(1, 2);  // a run ends while the upload is on its way
    Pump();
    EXPECT_TRUE(character.storage.NeedsSync());
    // 200 s are past the 120 s limit, so the unforced synchronisation goes through and uploads the
    // 2.
    clock.clock.Advance(200);
    controller.SynchronizeAll(false);
    Pump();
    EXPECT_EQ(CloudDocument("character")["values"]["a"]["1"].asString(), "2");
    EXPECT_FALSE(character.storage.NeedsSync());
}

// The document id kept for p1 must not be used for p2. If it were, the upload after the second
// sign-in would put 2 into p1's document.
TEST_F(CloudControllerTest, ANewPlayerNeverWritesIntoThePreviousPlayersDocument) {
    character.Change(1, 1);
    controller.OnUserInfo("p1", "Pat");
    Pump();
    ASSERT_FALSE(controller.GetEntry(SyncCharacter)->documentId.empty());
    character.Change(1, 2);
    controller.OnUserInfo("p2", "Sam");
    Pump();
    EXPECT_EQ(CloudDocument("character")["values"]["a"]["1"].asString(), "1");  // p1's document untouched
}

// Of the three documents f1 can be read, f2 is cut off and f3 belongs to an owner who is not asked
// for, so one is delivered. A document that cannot be parsed is left out without losing the
// others.
TEST_F(CloudControllerTest, FeedDeliversParsedDocumentsOfTheAskedOwners) {
    store.SeedDocument(CloudController::kDatabaseName, "level_progress", "{\"facebookId\":\"f1\",\"levels\":{}}");
    store.SeedDocument(CloudController::kDatabaseName, "level_progress", "{\"facebookId\":\"f2\"");  // broken
    store.SeedDocument(CloudController::kDatabaseName, "level_progress", "{\"facebookId\":\"f3\"}");
    std::vector<Json::Value> got;
    int calls = 0;
    controller.GetDocumentForIds("level_progress", {"f1", "f2"}, [&](const std::vector<Json::Value>& docs) {
        got = docs;
        ++calls;
    });
    // Empty from the start, so the count of calls is what shows that a query without matches still
    // runs its callback.
    std::vector<Json::Value> none;
    controller.GetDocumentForIds("level_progress", {"zz"}, [&](const std::vector<Json::Value>& docs) {
        none = docs;
        ++calls;
    });
    // Injected after the first two queries were sent; the query that times out gets no callback,
    // not an empty list.
    store.InjectFault(CloudOperation::FindByQuery, {CloudFault::Kind::TimeOut});
    controller.GetDocumentForIds("level_progress", {"f1"}, [&](const std::vector<Json::Value>&) { ++calls; });
    Pump();
    EXPECT_EQ(calls, 2);  // the unanswered query's callback is dropped
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["facebookId"].asString(), "f1");
    EXPECT_TRUE(none.empty());
}

}  // namespace

namespace {

// Setting the profile through FacebookUser reaches the controller with no direct call: the user id
// is known at once and both groups are being looked up before anything is pumped.
TEST_F(CloudControllerTest, ThePlayersProfileStartsAForcedSynchronisation) {
    game::FacebookUser::Set("p1", "Pat");
    EXPECT_EQ(controller.GetUserId(), "p1");
    EXPECT_EQ(controller.GetPendingRequests(), 2);
    Pump();
    EXPECT_EQ(store.UserName(), "p1");
    // The profile is set through a static call and would outlast this test, so it is emptied
    // again.
    game::FacebookUser::Set("", "");
}

}  // namespace
