/*
 * Checks the defaults of the game settings, their byte layout on disk and what survives a reload.
 * Each test builds its own GameSettings over the fixture's device, so gamesettings.dat is what
 * carries values from one object to the next. The setters write that file themselves; no test
 * calls a separate save.
 */
#include "Game/Settings/GameSettings.h"

#include <gtest/gtest.h>

#include "Engine/Files/AtomicFile.h"
#include "ProgressEnv.h"

using namespace game;

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    progresstest::Device device;
    testsupport::ScopedPlatformService platform;
    std::string Bytes() {
        std::string b;
        // The result of the read is ignored: without a file the string stays empty, which is how
        // the fresh install test sees that Load alone writes nothing.
        engine::ReadWholeFile(device.File("gamesettings.dat"), b);
        return b;
    }
};

TEST_F(GameSettingsTest, AFreshInstallHoldsTheDefaultsAndNoFile) {
    GameSettings s;
    s.Load();
    EXPECT_TRUE(s.GetSoundEnabled());
    EXPECT_EQ(s.GetSoundVolume(), 1.0f);
    EXPECT_TRUE(s.GetMusicEnabled());
    EXPECT_EQ(s.GetMusicVolume(), 1.0f);
    EXPECT_EQ(s.GetSelectedCategory(), ShopCategoryInventory);
    EXPECT_TRUE(s.GetTutorial());
    EXPECT_TRUE(s.GetShopTutorial());
    EXPECT_FALSE(s.GetHealthbars());
    EXPECT_TRUE(s.GetVideoAutoShow());
    EXPECT_FALSE(s.GetVideoQuestionShow());
    EXPECT_FALSE(s.GetButtonControl());
    EXPECT_FALSE(s.GetButtonControlLeftHand());
    EXPECT_TRUE(Bytes().empty());
}

TEST_F(GameSettingsTest, TheFileHoldsAllFourteenEntriesInNameOrder) {
    GameSettings s;
    s.SetTutorial(true);  // a value equal to the current one still writes the file
    const std::string b = Bytes();
    ASSERT_EQ(b.size(), 282u);
    int32_t count = 0;
    std::memcpy(&count, b.data(), 4);
    EXPECT_EQ(count, 14);
    EXPECT_EQ(b.substr(8, 13), "ButtonControl");
    const char* order[] = {"ButtonControl", "ButtonControlLeftHand", "Healthbars", "Language", "LastSurvivalEnv",
                           "MusicEnabled", "MusicVolume", "SelectedCategory", "ShopTutorial", "SoundEnabled",
                           "SoundVolume", "Tutorial", "VideoAutoShow", "VideoQuestionShow"};
    size_t at = 0;
    for (const char* name : order) {
        // The terminator is part of the search, because ButtonControl alone would also match the
        // start of ButtonControlLeftHand. Searching on from the last hit enforces the order.
        const size_t found = b.find(std::string(name) + '\0', at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found + 1;
    }
    // The explicit length 4 is needed: the literal starts with a zero byte, so without it the
    // string would be empty and be found in any file.
    EXPECT_NE(b.find(std::string("\x00\x00\x80\x3f", 4)), std::string::npos);  // 1.0 little-endian
}

TEST_F(GameSettingsTest, ValuesSurviveARestartButNotADamagedFile) {
    {
        GameSettings s;
        s.SetMusicVolume(0.25f);
        s.SetSelectedCategory(ShopCategoryUpgrades);
        s.StoreControlChoice(2);
        s.SetHealthbars(true);
    }
    {
        GameSettings s;
        s.Load();
        EXPECT_EQ(s.GetMusicVolume(), 0.25f);
        EXPECT_EQ(s.GetSelectedCategory(), ShopCategoryUpgrades);
        EXPECT_TRUE(s.GetButtonControl());
        EXPECT_TRUE(s.GetHealthbars());
        s.StoreControlChoice(1);
        EXPECT_FALSE(s.GetButtonControl());
    }
    std::string b = Bytes();
    // One flipped bit in the last byte must discard the whole file: music volume goes from 0.25
    // back to 1 and health bars from on to off.
    b[b.size() - 1] ^= 1;
    engine::WriteFileAtomically(device.File("gamesettings.dat"), b);
    GameSettings s;
    s.Load();
    EXPECT_EQ(s.GetMusicVolume(), 1.0f);
    EXPECT_FALSE(s.GetHealthbars());
}

}  // namespace
