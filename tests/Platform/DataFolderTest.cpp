#include "Platform/Desktop/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/DataFolderLock.h"
#include "Support/TempDir.h"

namespace {

void WriteAged(const std::string& path, std::time_t mtime) {
    ASSERT_TRUE(engine::WriteFileAtomically(path, "x"));
    utimbuf times{mtime, mtime};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

// Interrupted saves leave temporaries; the game's own are removed at start-up (under the folder's
// lock, so none is being written), however recent, and nothing else is.
TEST(DataFolder, StaleTemporariesOfInterruptedSavesAreRemovedAtStartUp) {
    testsupport::TempDir dir;
    const std::time_t now = std::time(nullptr);
    const std::time_t earlier = now - 3600, later = now + 5;
    struct Case {
        const char* name;
        std::time_t mtime;
        bool removed;
    } cases[] = {
        {"inventory.cloud.tmp.Ab12Cd", earlier, true},
        {"levels.cloud.pending.tmp.XYZ123", earlier, true},
        {"gamesettings.dat.tmp.a1b2c3", now, true},  // killed within the second this start began
        {"quests.cloud.tmp.Zz9Yy8", later, true},    // the clock set back since
        {"notes.tmp.txt", earlier, false},           // not our pattern
        {"inventory.cloud.tmp.ABCDEFG", earlier, false},
        {"inventory.cloud.tmp.AB-DEF", earlier, false},
        {"inventory.cloud", earlier, false},
        {"inventory.cloud.backup", earlier, false},
    };
    for (const auto& c : cases) WriteAged(dir.file(c.name), c.mtime);
    std::filesystem::create_directory(dir.file("folder.tmp.ABCDEF"));
    EXPECT_EQ(platform::RemoveStaleTemporaries(dir.path().string()), 4);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::exists(dir.file("folder.tmp.ABCDEF")));
    EXPECT_EQ(platform::RemoveStaleTemporaries(dir.file("no-such-folder")), 0);
}

// A data folder that cannot be one says where and why.
TEST(DataFolder, AFolderThatCannotBeUsedIsRefusedWithTheReason) {
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("file"), "x"));
    std::string why;
    EXPECT_EQ(platform::ResolveDataFolder(dir.file("file"), &why), "");
    EXPECT_EQ(why, "cannot use " + dir.file("file") + " as the data folder: it is a file, not a folder");
    EXPECT_EQ(platform::ResolveDataFolder(dir.file("file") + "/below", &why), "");
    EXPECT_NE(why.find(dir.file("file") + " is a file, not a folder"), std::string::npos) << why;
    const std::string made = platform::ResolveDataFolder(dir.file("new/deeper"), &why);
    EXPECT_EQ(made, dir.file("new/deeper") + "/");
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("new/deeper").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "the data folder is its owner's alone";
}

// One game per folder: while one holds the folder's lock a second is refused and told why; the
// lock goes with its holder. Another folder is not affected.
TEST(DataFolder, TheLockLetsOneGameUseAFolderAtATime) {
    testsupport::TempDir dir, other;
    {
        platform::DataFolderLock first(dir.str());
        ASSERT_TRUE(first.Held()) << first.Why();
        platform::DataFolderLock second(dir.path().string());
        EXPECT_FALSE(second.Held());
        EXPECT_NE(second.Why().find("is in use by another running game"), std::string::npos) << second.Why();
        EXPECT_TRUE(platform::DataFolderLock(other.str()).Held());
    }
    EXPECT_TRUE(platform::DataFolderLock(dir.str()).Held()) << "the lock outlived its holder";
    struct stat st {};
    ASSERT_EQ(::stat(dir.file(platform::DataFolderLock::kFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    testsupport::TempDir broken;
    std::filesystem::create_symlink(other.file("elsewhere"), broken.file(platform::DataFolderLock::kFileName));
    platform::DataFolderLock refused(broken.str());
    EXPECT_FALSE(refused.Held());
    EXPECT_NE(refused.Why().find("cannot open the data folder's lock file"), std::string::npos) << refused.Why();
    EXPECT_FALSE(std::filesystem::exists(other.file("elsewhere"))) << "the link was followed";
}

}  // namespace
