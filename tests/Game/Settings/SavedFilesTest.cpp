#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Files/AtomicFile.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Settings/KeychainWrapper.h"
#include "Game/Settings/Persister.h"
#include "Game/Settings/WritableFolder.h"
#include "Platform/Desktop/FileSecureItemStore.h"
#include "Support/FakePlatformService.h"
#include "Support/TempDir.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The data folder the fixtures were written in: the secure store names every file by its path.
constexpr const char* kWrittenIn = "/tmp/quillmoor-saved/";
const char* const kProgressFiles[] = {"achievements.cloud", "analytics.cloud", "inventory.cloud", "levels.cloud",
                                      "quests.cloud"};

class CloudFile : public Persister {
public:
    explicit CloudFile(const std::string& file) : Persister(file) { AddValue<std::string>("data", ""); }
};

std::string Fixture(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(engine::ReadWholeFile(std::string(QUILL_TEST_FIXTURES) + "/saves/" + name, bytes)) << name;
    return bytes;
}

std::string Read(const std::string& path) {
    std::string bytes;
    engine::ReadWholeFile(path, bytes);
    return bytes;
}

}  // namespace

// A survival run's progress and secure store as the game wrote them before its save code was
// gathered in one place: every file loads without a complaint, and saving it again writes the
// same bytes; the secure store keeps its records and gains the digests under the files' names.
TEST(SavedFiles, EarlierSavesLoadAndSaveAgainByteForByte) {
    testsupport::TempDir folder;
    testsupport::ScopedPlatformService platform;
    for (const char* name : kProgressFiles) ASSERT_TRUE(engine::WriteFileAtomically(folder.file(name), Fixture(name)));
    // The same store, moved to this test's folder.
    std::string secure = Fixture("secure_store.dat");
    StringUtils::ReplaceAll(secure, kWrittenIn, folder.str());
    ASSERT_TRUE(engine::WriteFileAtomically(folder.file("secure_store.dat"), secure, {0600}));

    SetWritableFolder(folder.str());
    ISecurePersister::SetInstance(
        std::make_unique<KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(folder.str())));
    for (const char* name : kProgressFiles) {
        CloudFile file(name);
        file.Load();
        const std::string data = file.GetString("data", "");
        EXPECT_EQ(data.front(), '{') << name;
        file.Save();
        EXPECT_EQ(Read(folder.file(name)), Fixture(name)) << name;
    }
    EXPECT_TRUE(platform->reports.empty()) << platform->reports.front().reason;
    // The store keeps every earlier record and gains each file's digest under its name in the folder.
    const std::string after = Read(folder.file("secure_store.dat"));
    size_t from = 0;
    while (from < secure.size()) {
        const size_t end = secure.find(';', from);
        const std::string record = secure.substr(from, end - from + 1);
        EXPECT_NE(after.find(record), std::string::npos) << record;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    for (const char* name : kProgressFiles)
        EXPECT_NE(after.find(std::string(";persister_hash_") + name + "|"), std::string::npos) << name;
    EXPECT_EQ(fs::status(folder.file("secure_store.dat")).permissions() & fs::perms::all, fs::perms::owner_read |
                                                                                             fs::perms::owner_write);

    ISecurePersister::SetInstance(nullptr);
    SetWritableFolder("");
}
