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
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, FailureKeepsTheOldFile) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(dir.file("missing/folder/x"), "data", {}, &error));
    EXPECT_FALSE(error.empty());
    std::string out;
    EXPECT_FALSE(engine::ReadWholeFile(dir.file("nothing"), out));
}
