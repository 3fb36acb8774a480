// The resource pack through the engine's own loaders: every picture decodes, every font loads
// with its page, every sound decodes to its listed length. Each failure names the entry.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Audio/Mp3Decoder.h"
#include "Engine/Labels/BMFontConfiguration.h"
#include "Engine/Textures/Image.h"
#include "Resources/PackFiles.h"

using namespace packtest;

namespace {

std::string Ipad() { return ResourcesDir() + "/ipad/"; }

TEST(PackLoadTest, EverySheetAtlasAndStandalonePictureDecodes) {
    Json::Value index = LoadIndex();
    ASSERT_TRUE(index.isObject());
    std::vector<std::string> pictures;
    for (const std::string& sheet : index["sheets"].getMemberNames()) pictures.push_back(sheet + ".png");
    for (const auto& i : index["images"]) pictures.push_back(i.asString());
    pictures.push_back("particles/particle.png");
    for (const std::string& p : pictures) {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::LoadImageFile(Ipad() + p, image, &error)) << p << ": " << error;
        EXPECT_GT(image.width, 0) << p;
        EXPECT_TRUE(image.hasAlpha) << p;
        EXPECT_EQ(image.rgba.size(), size_t(image.width) * size_t(image.height) * 4) << p;
    }
}

TEST(PackLoadTest, EveryFontLoadsWithItsPageInBothFolders) {
    Json::Value index = LoadIndex();
    ASSERT_EQ(index["fonts"].size(), 12u);
    for (const char* res : {"/ipad/", "/ipadhd/"}) {
        for (const std::string& f : index["fonts"].getMemberNames()) {
            const std::string path = ResourcesDir() + res + f;
            std::string error;
            auto font = engine::BMFontConfiguration::LoadFile(path, &error);
            ASSERT_TRUE(font) << path << ": " << error;
            EXPECT_GT(font->glyphCount(), 400u) << path;
            EXPECT_TRUE(font->glyph('A') && font->glyph(0x436) && font->glyph(0x11F)) << path << " lacks Latin, Cyrillic or Turkish";
        }
    }
}

TEST(PackLoadTest, EverySoundAndTrackDecodesToItsListedLength) {
    Json::Value index = LoadIndex();
    std::vector<std::pair<std::string, double>> all;
    for (const std::string& n : index["sounds"].getMemberNames()) all.emplace_back(n, index["sounds"][n]["seconds"].asDouble());
    for (const std::string& n : index["music"].getMemberNames()) all.emplace_back(n, index["music"][n].asDouble());
    ASSERT_GE(all.size(), 150u);
    for (const auto& [name, seconds] : all) {
        engine::PcmSound pcm;
        std::string error;
        ASSERT_TRUE(engine::DecodeMp3File(Ipad() + name + ".mp3", pcm, &error)) << name << ": " << error;
        EXPECT_NEAR(pcm.duration(), seconds, 0.03) << name;
    }
}

}  // namespace
