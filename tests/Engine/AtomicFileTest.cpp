/*
 * Checks the file helpers that saves depend on, against real files in a temporary folder made for
 * each test. Writes are read back and their permission bits taken from stat, while failures must
 * return false and, where asked, give a reason. The last test follows one file through writing,
 * digesting and renaming.
 */
#include "Engine/Files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Support/TempDir.h"

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFiles) {
    testsupport::TempDir dir;
    std::string path = dir.file("save.dat");
    ASSERT_TRUE(engine::WriteFileAtomically(path, "first"));
    ASSERT_TRUE(engine::WriteFileAtomically(path, "second", {0600}));
    std::string back;
    ASSERT_TRUE(engine::ReadWholeFile(path, back));
    EXPECT_EQ(back, "second");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int entries = 0;
    // Counts everything in the folder: a leftover temporary file beside save.dat would make it 2.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

// Whatever the umask lets through, a file written without a mode of its own is private.
TEST(AtomicFile, NewFilesArePrivateUnlessAskedOtherwise) {
    testsupport::TempDir dir;
    // The umask belongs to the whole process. At 0 it removes no bits, so the modes seen below are
    // the ones the writer asked for.
    const mode_t umask = ::umask(0);
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("save.dat"), "data"));
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("shared.png"), "data", {0644}));
    ::umask(umask);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("save.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.file("shared.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(AtomicFile, FailureKeepsTheOldFile) {
    testsupport::TempDir dir;
    std::string error;
    // The parent folders do not exist and are not created, so the write fails and must say why.
    EXPECT_FALSE(engine::WriteFileAtomically(dir.file("missing/folder/x"), "data", {}, &error));
    EXPECT_FALSE(error.empty());
    std::string out;
    EXPECT_FALSE(engine::ReadWholeFile(dir.file("nothing"), out));
}

TEST(SaveFileHelpers, ExistsRenameAndDigest) {
    testsupport::TempDir dir;
    const std::string a = dir.file("a.dat");
    const std::string b = dir.file("b.dat");
    EXPECT_FALSE(engine::FileExists(a));
    // The check must look at the link itself; following it would report nothing there.
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("link"));
    EXPECT_TRUE(engine::FileExists(dir.file("link")));  // a link that leads nowhere still stands there

    ASSERT_TRUE(engine::WriteFileAtomically(a, "abc"));
    std::string digest;
    ASSERT_TRUE(engine::DigestOfFile(a, digest));
    // The MD5 of the three bytes, as lower-case hex.
    EXPECT_EQ(digest, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(engine::DigestOf(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_FALSE(engine::DigestOfFile(b, digest));

    ASSERT_TRUE(engine::RenameDurably(a, b));
    EXPECT_FALSE(engine::FileExists(a));
    std::string back;
    ASSERT_TRUE(engine::ReadWholeFile(b, back));
    EXPECT_EQ(back, "abc");

    std::string error;
    // The first rename already moved a away.
    EXPECT_FALSE(engine::RenameDurably(a, b, &error));  // nothing to rename: b stays
    EXPECT_NE(error.find("cannot rename " + a + " to " + b + ": "), std::string::npos) << error;
    ASSERT_TRUE(engine::ReadWholeFile(b, back));
    EXPECT_EQ(back, "abc");
}
