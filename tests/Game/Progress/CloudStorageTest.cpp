#include "Game/Settings/CloudStorage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Files/AtomicFile.h"
#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "ProgressEnv.h"

using namespace game;

namespace {

enum TestKey : int32_t {};
using IntCollection = CloudCollection<TestKey, int32_t, IntegerConvertor<TestKey, 1, 0>>;

// A store of two collections, built as a service builds it.
struct Store {
    explicit Store(const std::string& file = "test.cloud") : storage(file) {
        character = storage.Add(std::make_unique<IntCollection>("character"));
        outfit = storage.Add(std::make_unique<IntCollection>("outfit"));
    }
    CloudStorage storage;
    IntCollection* character;
    IntCollection* outfit;
};

std::string DataOf(const std::string& fileBytes) {
    // The "data" entry's text: after the count, the name "data" and the text length.
    const auto at = fileBytes.find("data");
    if (at == std::string::npos) return "";
    const size_t lenAt = at + 5;
    int32_t len = 0;
    std::memcpy(&len, fileBytes.data() + lenAt, 4);
    return fileBytes.substr(lenAt + 4, static_cast<size_t>(len));
}

class CloudStorageTest : public ::testing::Test {
protected:
    progresstest::Device device;
    testsupport::ScopedPlatformService platform;
    progresstest::ScopedClock clock;

    std::string Read(const std::string& name) {
        std::string bytes;
        engine::ReadWholeFile(device.File(name), bytes);
        return bytes;
    }
};

TEST_F(CloudStorageTest, FirstStartLoadsNothingAndWritesNothing) {
    Store s;
    s.storage.LoadLocal();
    EXPECT_EQ(s.character->Size(), 0u);
    EXPECT_TRUE(platform->reports.empty());
    EXPECT_TRUE(Read("character.backup").empty());
    // Nothing dirty and nothing to upload: no file.
    EXPECT_TRUE(s.storage.SaveLocal(false));
    EXPECT_TRUE(Read("test.cloud").empty());
    EXPECT_TRUE(s.storage.SaveLocal(true));
    EXPECT_EQ(DataOf(Read("test.cloud")), "{\"character\":{\"rep\":false},\"outfit\":{\"rep\":false}}\n");
}

TEST_F(CloudStorageTest, SaveAndLoadRoundTripWithBackups) {
    {
        Store s;
        s.character->Set(TestKey(1), 500, 0);
        s.character->Set(TestKey(2), 3, 0);
        ASSERT_TRUE(s.storage.SaveLocal(false));
        EXPECT_FALSE(s.character->IsDirty());
        EXPECT_TRUE(s.character->NeedsSync());
        EXPECT_EQ(DataOf(Read("test.cloud")),
                  "{\"character\":{\"a\":{\"1\":\"500\",\"2\":\"3\"},\"rep\":true},\"outfit\":{\"rep\":false}}\n");
    }
    Store again;
    again.storage.LoadLocal();
    EXPECT_EQ(again.character->Get(TestKey(1), 0), 500);
    EXPECT_TRUE(again.character->NeedsSync());
    EXPECT_FALSE(again.character->IsDirty());
    EXPECT_EQ(again.storage.GetTimestamp(), 0);
    // Every collection that loaded is copied to its backup.
    EXPECT_EQ(DataOf(Read("character.backup")), "{\"a\":{\"1\":\"500\",\"2\":\"3\"},\"rep\":true}\n");
    EXPECT_EQ(DataOf(Read("outfit.backup")), "{\"rep\":false}\n");
    // Loading again leaves the dirty flags down.
    again.storage.LoadLocal();
    EXPECT_FALSE(again.character->IsDirty());
    EXPECT_TRUE(platform->reports.empty());
}

TEST_F(CloudStorageTest, MarkSynchronizedWritesTsAndLowersRep) {
    Store s;
    s.character->Set(TestKey(1), 5, 0);
    s.storage.MarkSynchronized(1'650'000'000);
    const std::string data = DataOf(Read("test.cloud"));
    EXPECT_NE(data.find("\"rep\":false"), std::string::npos);
    EXPECT_EQ(data.find("\"rep\":true"), std::string::npos);
    EXPECT_NE(Read("test.cloud").find("ts"), std::string::npos);
    Store again;
    again.storage.LoadLocal();
    EXPECT_EQ(again.storage.GetTimestamp(), 1'650'000'000);
    EXPECT_FALSE(again.storage.NeedsSync());
}

TEST_F(CloudStorageTest, AcknowledgementKeepsChangesMadeWhileInFlight) {
    Store s;
    s.character->Set(TestKey(1), 5, 0);
    s.outfit->Set(TestKey(3), 1, 0);
    const SyncSnapshot uploaded = s.storage.Snapshot();
    s.outfit->Set(TestKey(3), 2, 0);  // a change while the upload is in flight
    s.storage.MarkSynchronized(100, uploaded);
    EXPECT_FALSE(s.character->NeedsSync());
    EXPECT_TRUE(s.outfit->NeedsSync());
    EXPECT_TRUE(s.storage.NeedsSync());
}

TEST_F(CloudStorageTest, ReplaceFromTakesTheDocumentOrNothing) {
    Store s;
    s.character->Set(TestKey(1), 5, 0);
    s.outfit->Set(TestKey(3), 1, 0);
    clock.clock.Set(1'700'000'123);
    Json::Value doc;
    ASSERT_TRUE(json::Parse("{\"character\":{\"a\":{\"1\":\"9\"},\"rep\":true},\"facebookId\":\"7\"}", doc));
    s.storage.ReplaceFrom(doc);
    EXPECT_EQ(s.character->Get(TestKey(1), 0), 9);
    EXPECT_EQ(s.outfit->Size(), 0u);  // absent from the document: emptied
    EXPECT_FALSE(s.storage.NeedsSync());
    EXPECT_EQ(s.storage.GetTimestamp(), 1'700'000'123);
    EXPECT_FALSE(s.character->IsDirty());  // saved

    Json::Value bad;
    ASSERT_TRUE(json::Parse("{\"character\":{\"a\":{\"1\":\"4\"}},\"outfit\":{\"a\":{\"3\":[1]}}}", bad));
    EXPECT_ANY_THROW(s.storage.ReplaceFrom(bad));
    EXPECT_EQ(s.character->Get(TestKey(1), 0), 9);  // nothing of the bad document was taken
}

TEST_F(CloudStorageTest, ADamagedCollectionComesBackFromItsBackup) {
    {
        Store s;
        s.character->Set(TestKey(1), 500, 0);
        s.outfit->Set(TestKey(3), 161, 0);
        s.storage.SaveLocal(false);
    }
    {
        Store s;
        s.storage.LoadLocal();  // writes the backups
        // Now a file whose "character" holds a JSON number where a string belongs.
        s.character->Clear();
        s.character->Set(TestKey(1), 1, 0);
        s.outfit->Set(TestKey(3), 162, 0);
        s.storage.SaveLocal(false);
    }
    // Rewrite the saved data by hand with a wrongly typed value, keeping the digest right.
    {
        CloudStorage raw("test.cloud");
        raw.SetValue<std::string>("data", "{\"character\":{\"a\":{\"1\":7}},\"outfit\":{\"a\":{\"3\":\"162\"}}}\n");
    }
    Store s;
    s.storage.LoadLocal();
    EXPECT_EQ(s.character->Get(TestKey(1), 0), 500);  // from the backup
    EXPECT_EQ(s.outfit->Get(TestKey(3), 0), 162);     // the other collection loads normally
    ASSERT_EQ(platform->reports.size(), 1u);
    EXPECT_EQ(platform->reports[0].line, 48);
    EXPECT_EQ(platform->reports[0].context, "Loading collection: character");
    EXPECT_EQ(platform->reports[0].function, "CloudStorage::LoadLocal");
    // The restored content was written back: the next start is clean.
    platform->reports.clear();
    Store next;
    next.storage.LoadLocal();
    EXPECT_TRUE(platform->reports.empty()) << platform->reports.front().reason;
    EXPECT_EQ(next.character->Get(TestKey(1), 0), 500);
    EXPECT_EQ(next.outfit->Get(TestKey(3), 0), 162);
}

// The secure store lost or replaced: every saved file fails its check alike. That is one message,
// not one a file; the files are set aside as .damaged and written again, so the next start is clean.
TEST_F(CloudStorageTest, ALostSecureStoreIsOneMessageAndTheNextStartIsClean) {
    const char* const files[] = {"a.cloud", "b.cloud", "c.cloud"};
    for (const char* file : files) {
        Store s(file);
        s.character->Set(TestKey(1), 500, 0);
        ASSERT_TRUE(s.storage.SaveLocal(false));
    }
    device.Secure().clear();
    platform->reports.clear();
    for (const char* file : files) {
        Store s(file);
        s.storage.LoadLocal();
        EXPECT_EQ(s.character->Size(), 0u) << file;
        EXPECT_FALSE(Read(std::string(file) + ".damaged").empty()) << file;
    }
    ASSERT_EQ(platform->reports.size(), 1u) << platform->reports.back().reason;
    EXPECT_NE(platform->reports[0].reason.find("secure store"), std::string::npos);
    platform->reports.clear();
    for (const char* file : files) {
        Store s(file);
        s.storage.LoadLocal();
    }
    EXPECT_TRUE(platform->reports.empty()) << platform->reports.front().reason;
}

TEST_F(CloudStorageTest, ATornOrForeignFileIsReportedAndRestoredNotReset) {
    {
        Store s;
        s.character->Set(TestKey(1), 500, 0);
        s.storage.SaveLocal(false);
    }
    {
        Store s;
        s.storage.LoadLocal();  // backups of the good data
    }
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"bytes changed", [&] {
             std::string bytes = Read("test.cloud");
             bytes[bytes.size() - 3] ^= 1;
             engine::WriteFileAtomically(device.File("test.cloud"), bytes);
         }},
        {"digest lost", [&] { device.Secure().erase("persister_hash_test.cloud"); }},
        {"cut short", [&] {
             std::string bytes = Read("test.cloud");
             engine::WriteFileAtomically(device.File("test.cloud"), bytes.substr(0, 7));
         }},
    };
    for (const auto& c : cases) {
        // Rebuild the good state: save from the backups, which the restore then keeps.
        {
            Store s;
            s.character->Set(TestKey(1), 500, 0);
            s.storage.SaveLocal(true);
            Store b;
            b.storage.LoadLocal();
        }
        c.damage();
        platform->reports.clear();
        Store s;
        s.storage.LoadLocal();
        EXPECT_EQ(s.character->Get(TestKey(1), 0), 500) << c.what;
        EXPECT_FALSE(platform->reports.empty()) << c.what;
    }
}

TEST_F(CloudStorageTest, AFailedSaveIsNotASuccess) {
    Store s;
    s.character->Set(TestKey(1), 5, 0);
    device.Store().failWrites = true;  // the digest cannot be recorded
    EXPECT_FALSE(s.storage.SaveLocal(false));
    EXPECT_TRUE(s.character->IsDirty());  // still to be saved
    EXPECT_FALSE(platform->reports.empty());
    device.Store().failWrites = false;
    EXPECT_TRUE(s.storage.SaveLocal(false));
    EXPECT_FALSE(s.character->IsDirty());
}

TEST_F(CloudStorageTest, AddCollectionRefusesATakenName) {
    Store s;
    EXPECT_EQ(s.storage.AddCollection(std::make_unique<IntCollection>("character")), nullptr);
    EXPECT_EQ(s.storage.GetCollection("character"), s.character);
}

}  // namespace
