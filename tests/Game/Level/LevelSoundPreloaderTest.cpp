// The run's sound effects decoded ahead: one a frame, outside the level's step, skipping at no
// cost the names the level effects' group holds already, until every name is gone through or the
// level stops it; a level's start starts it with the zone's ambient sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Level/Preload/LevelSoundPreloader.h"
#include "Support/SurvivalLevelFixture.h"

using namespace game;

namespace {

class LevelSoundPreloaderTest : public leveltest::SurvivalLevelTest {
protected:
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        Sounds().ReleaseGroup(SoundManager::kLevelEffectsGroup);
    }
    void TearDown() override {
        Sounds().ReleaseGroup(SoundManager::kLevelEffectsGroup);
        SurvivalLevelTest::TearDown();
    }
    static SoundManager& Sounds() { return SoundManager::Instance(); }
    static bool Held(const std::string& name) {
        const ResourceList* group = Sounds().GetGroup(SoundManager::kLevelEffectsGroup);
        return group != nullptr && std::find(group->names.begin(), group->names.end(), name) != group->names.end();
    }
};

TEST_F(LevelSoundPreloaderTest, LoadsOneNameAFrameSkippingHeldOnesUntilAllAreDoneOrItIsStopped) {
    struct Case {
        int framesBeforeStop;  // -1: never stopped
        std::vector<size_t> doneAfterFrame;  // after each frame until done or stopped
    };
    // "hero_jump_01" is held before the start: the second frame skips it and loads the third name.
    for (const Case& c : {Case{-1, {1, 3, 4}}, Case{1, {1}}, Case{0, {}}}) {
        SCOPED_TRACE(c.framesBeforeStop);
        Sounds().ReleaseGroup(SoundManager::kLevelEffectsGroup);
        Sounds().AddToGroup(SoundManager::kLevelEffectsGroup, "hero_jump_01");
        LevelSoundPreloader* preloader =
            LevelSoundPreloader::Start({"hero_run", "hero_jump_01", "hero_fall_01", "pick_crystal"});
        preloader->retain();
        EXPECT_EQ(preloader->GetDoneCount(), 0u);  // nothing in the frame that starts it
        for (int frame = 0; frame < 6; ++frame) {
            if (frame == c.framesBeforeStop) preloader->Stop();
            step();
            if (size_t(frame) < c.doneAfterFrame.size()) {
                EXPECT_EQ(preloader->GetDoneCount(), c.doneAfterFrame[size_t(frame)]) << "frame " << frame;
            }
        }
        EXPECT_TRUE(preloader->IsDone());
        const size_t done = c.doneAfterFrame.empty() ? 0 : c.doneAfterFrame.back();
        EXPECT_EQ(preloader->GetDoneCount(), done);
        EXPECT_EQ(Held("hero_run"), done >= 1);
        EXPECT_EQ(Held("pick_crystal"), done >= 4);
        preloader->release();
    }
    EXPECT_TRUE(LevelSoundPreloader::Start({})->IsDone());
}

TEST_F(LevelSoundPreloaderTest, RunEffectsAreFilesOfThePackEachOnceTheHerosFirst) {
    struct Zone {
        const char* name;
        std::vector<std::string> ambient;
    };
    const Zone zones[] = {
        {"forest", {std::begin(ForestAmbientSounds), std::end(ForestAmbientSounds)}},
        {"city", {std::begin(CityAmbientSounds), std::end(CityAmbientSounds)}},
        {"cave", {std::begin(CaveAmbientSounds), std::end(CaveAmbientSounds)}},
        {"swamp", {std::begin(SwampAmbientSounds), std::end(SwampAmbientSounds)}},
    };
    const std::filesystem::path pack = std::filesystem::path(QUILL_RESOURCES_DIR) / "ipad";
    for (const Zone& zone : zones) {
        SCOPED_TRACE(zone.name);
        const std::vector<std::string> names = LevelSoundPreloader::RunEffects(zone.ambient);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), "hero_run");  // plays from the run's first step
        for (const std::string& name : names) {
            EXPECT_TRUE(std::filesystem::exists(pack / (name + ".mp3"))) << name;
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        }
        for (const std::string& name : zone.ambient)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        for (const char* name : LevelEffectSounds)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        // The hero's strikes and jumps come before any enemy's or trap's sound.
        const auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name); };
        EXPECT_LT(at("sword_attack_01"), at("zombie_hit"));
        EXPECT_LT(at("hero_jump_02"), at(zone.ambient.front()));
    }
}

TEST_F(LevelSoundPreloaderTest, ALevelsStartLoadsTheZonesAmbientSoundsOverItsFirstFrames) {
    LevelBase* level = StartLevel();
    ASSERT_NE(level, nullptr);
    const std::vector<std::string> expected = LevelSoundPreloader::RunEffects(level->GetAmbience().GetSounds());
    for (size_t frame = 0; frame <= expected.size() && !Held(expected.back()); ++frame) step();
    for (const std::string& name : expected) EXPECT_TRUE(Held(name)) << name;
    for (const char* name : ForestAmbientSounds) EXPECT_TRUE(Held(name)) << name;
}

}  // namespace
