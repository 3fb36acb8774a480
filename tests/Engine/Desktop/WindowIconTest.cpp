#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Desktop/CCApplication.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/Textures/Image.h"
#include "Support/TempDir.h"

namespace {

// Window managers take straight alpha: a half-transparent pixel must keep its colour, not come
// out darkened by the premultiplication textures get.
TEST(WindowIcon, KeepsTheColoursOfTranslucentPixels) {
    struct Case {
        uint8_t r, g, b, a;
    };
    const Case cases[] = {{200, 100, 50, 128}, {255, 255, 255, 192}, {10, 240, 90, 255}, {0, 0, 0, 0}};
    std::vector<uint8_t> rgba;
    for (const Case& c : cases) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    testsupport::TempDir dir;
    const std::string path = dir.file("icon.png");
    std::string error;
    ASSERT_TRUE(engine::SavePng(path, rgba.data(), int(std::size(cases)), 1, false, &error)) << error;

    engine::Image icon;
    ASSERT_TRUE(engine::LoadWindowIcon(path, icon, &error)) << error;
    EXPECT_FALSE(icon.premultiplied);
    ASSERT_EQ(icon.width, int(std::size(cases)));
    ASSERT_EQ(icon.height, 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("pixel " + std::to_string(i));
        EXPECT_EQ(icon.rgba[i * 4 + 3], c.a);
        if (c.a == 0) continue;  // a fully transparent pixel has no colour to keep
        // One step of rounding per channel is all an 8-bit round trip through alpha may cost.
        const int tolerance = 1;
        EXPECT_NEAR(icon.rgba[i * 4 + 0], c.r, tolerance);
        EXPECT_NEAR(icon.rgba[i * 4 + 1], c.g, tolerance);
        EXPECT_NEAR(icon.rgba[i * 4 + 2], c.b, tolerance);
    }
}

TEST(WindowIcon, ThePackIconLoadsAndAMissingOneIsRefusedWithItsName) {
    engine::Image icon;
    std::string error;
    ASSERT_TRUE(engine::LoadWindowIcon(std::string(QUILL_RESOURCES_DIR) + "/ipad/Icon@512x512.png", icon, &error))
        << error;
    EXPECT_EQ(icon.width, 512);
    EXPECT_EQ(icon.height, 512);
    size_t opaque = 0;
    for (size_t i = 3; i < icon.rgba.size(); i += 4) opaque += icon.rgba[i] == 255;
    EXPECT_GT(opaque, icon.rgba.size() / 4 / 4) << "the icon should be a picture, not an empty square";

    testsupport::TempDir dir;
    engine::Image none;
    error.clear();
    EXPECT_FALSE(engine::LoadWindowIcon(dir.file("gone.png"), none, &error));
    EXPECT_NE(error.find("gone.png"), std::string::npos) << error;
}

}  // namespace
