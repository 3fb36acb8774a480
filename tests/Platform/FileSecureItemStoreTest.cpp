#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "Game/Settings/KeychainWrapper.h"
#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/FileSecureItemStore.h"
#include "Support/TempDir.h"

using platform::FileSecureItemStore;
namespace fs = std::filesystem;

namespace {
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}
}  // namespace

TEST(FileSecureItemStore, OnePrivateFileInTheDataFolder) {
    testsupport::TempDir dir;
    FileSecureItemStore item(dir.str());
    std::string data;
    EXPECT_EQ(item.Read(data), FileSecureItemStore::kItemNotFound);
    EXPECT_NE(item.Exists(), 0);
    ::umask(0);  // the file must be private whatever the umask
    EXPECT_EQ(item.Add("a|1;"), 0);
    ::umask(022);
    EXPECT_EQ(item.Path(), dir.file("secure_store.dat"));
    EXPECT_EQ(ModeOf(item.Path()), 0600u);
    EXPECT_EQ(item.Exists(), 0);
    EXPECT_EQ(item.Update("a|2;"), 0);
    ASSERT_EQ(item.Read(data), 0);
    EXPECT_EQ(data, "a|2;");
    EXPECT_EQ(ModeOf(item.Path()), 0600u);
    // No temporary files are left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);

    // A file that others can read is made private again when read.
    ::chmod(item.Path().c_str(), 0644);
    ASSERT_EQ(item.Read(data), 0);
    EXPECT_EQ(ModeOf(item.Path()), 0600u);
}

TEST(FileSecureItemStore, AnUnreadableItemIsSetAsideWithItsContent) {
    // Something that exists under the item's name but cannot be read as a file (here a folder,
    // which fails the same way for every user, root included).
    testsupport::TempDir dir;
    FileSecureItemStore item(dir.str());
    fs::create_directory(item.Path());
    engine::WriteFileAtomically(item.Path() + "/precious", "a|1;");
    std::string data;
    EXPECT_EQ(item.Read(data), -1);
    EXPECT_FALSE(item.LastError().empty());
    EXPECT_EQ(item.Exists(), 0);

    game::KeychainWrapper store(std::make_unique<FileSecureItemStore>(dir.str()));
    EXPECT_EQ(store.GetString("a"), "");
    EXPECT_TRUE(store.SetString("b", "2"));
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name == "secure_store.dat.unreadable") {
            std::string kept;
            keptAside = engine::ReadWholeFile(entry.path().string() + "/precious", kept) && kept == "a|1;";
        }
    }
    EXPECT_TRUE(keptAside);
    ASSERT_EQ(item.Read(data), 0);
    EXPECT_EQ(data, "b|2;");
}

// A store far larger than any real one is not read: it is unreadable, and is moved aside whole
// (never over an earlier copy) before a new one is written.
TEST(FileSecureItemStore, AStoreLargerThanAnyIsNotReadAndIsMovedAside) {
    testsupport::TempDir dir;
    FileSecureItemStore item(dir.str());
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("secure_store.dat.unreadable"), "an earlier copy"));
    ASSERT_TRUE(engine::WriteFileAtomically(item.Path(), "a|1;"));
    ASSERT_EQ(::truncate(item.Path().c_str(), static_cast<off_t>(64) << 20), 0);  // sparse: takes no room
    std::string data;
    EXPECT_EQ(item.Read(data), -1);
    EXPECT_NE(item.LastError().find("is larger than any secure store"), std::string::npos) << item.LastError();
    EXPECT_EQ(item.SetAsideUnreadable(), 0);
    EXPECT_EQ(fs::file_size(dir.file("secure_store.dat.unreadable.1")), std::uintmax_t(64) << 20);
    std::string earlier;
    ASSERT_TRUE(engine::ReadWholeFile(dir.file("secure_store.dat.unreadable"), earlier));
    EXPECT_EQ(earlier, "an earlier copy");
    EXPECT_NE(item.Exists(), 0);
}

// A named pipe in the store's place is refused at once, not waited on for a writer.
TEST(FileSecureItemStore, ANamedPipeInPlaceOfTheStoreIsRefusedWithoutBlocking) {
    testsupport::TempDir dir;
    FileSecureItemStore item(dir.str());
    ASSERT_EQ(::mkfifo(item.Path().c_str(), 0600), 0);
    std::string data;
    EXPECT_EQ(item.Read(data), -1);
    EXPECT_NE(item.LastError().find("is not a regular file"), std::string::npos) << item.LastError();
}

// A link in place of the store is told apart, with what to do, before anything uses the store.
TEST(FileSecureItemStore, ALinkInPlaceOfTheStoreIsToldApart) {
    testsupport::TempDir dir, elsewhere;
    std::string why;
    EXPECT_TRUE(FileSecureItemStore::IsNotALink(dir.str(), &why));  // none yet
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("secure_store.dat"), "a|1;"));
    EXPECT_TRUE(FileSecureItemStore::IsNotALink(dir.str(), &why));
    ASSERT_TRUE(engine::WriteFileAtomically(elsewhere.file("store"), "a|1;"));
    fs::remove(dir.file("secure_store.dat"));
    fs::create_symlink(elsewhere.file("store"), dir.file("secure_store.dat"));
    EXPECT_FALSE(FileSecureItemStore::IsNotALink(dir.str(), &why));
    EXPECT_NE(why.find(dir.file("secure_store.dat") + " is a symbolic link (to " + elsewhere.file("store") + ")"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("cp --remove-destination \"" + elsewhere.file("store") + "\""), std::string::npos) << why;
}
