/*
 * Pins how the resources folder is worked out from an executable's path, where an empty path gives
 * an empty result, and which folders are accepted as a resource pack.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "App/ResourceFolder.h"

namespace {

TEST(ResourceFolder, IsTheResourcesFolderBesideTheExecutable) {
    EXPECT_EQ(app::ResourcesDirNextTo("/opt/quill/quillmoor"), "/opt/quill/resources");
    EXPECT_EQ(app::ResourcesDirNextTo(""), "");
    // For this test program: its own folder + "/resources".
    std::string dir = app::DefaultResourcesDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(std::filesystem::path(dir).filename(), "resources");
    // Only the parent must exist: a test program need not have a resources folder beside it.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir).parent_path()));
}

TEST(ResourceFolder, TheGeneratedPackLooksLikeOneAndAnEmptyFolderDoesNot) {
    EXPECT_TRUE(app::LooksLikeResourceFolder(QUILL_RESOURCES_DIR));
    EXPECT_FALSE(app::LooksLikeResourceFolder(std::string(QUILL_RESOURCES_DIR) + "/ipad"));
    EXPECT_FALSE(app::LooksLikeResourceFolder(""));
}

}  // namespace
