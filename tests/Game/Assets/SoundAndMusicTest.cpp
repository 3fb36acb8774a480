// Sound effects and music under the sound and music settings.
#include <cmath>

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "Game/Assets/MusicManager.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Settings/GameSettings.h"

using namespace game;

namespace {

// The generated pack's sounds, and the four sound and music settings put back afterwards.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : m_files(std::string(QUILL_RESOURCES_DIR) + "/ipad/") {}
    void SetUp() override {
        GameSettings& s = GameSettings::Instance();
        m_saved = {s.GetSoundEnabled(), s.GetMusicEnabled(), s.GetSoundVolume(), s.GetMusicVolume()};
    }
    void TearDown() override {
        GameSettings& s = GameSettings::Instance();
        s.SetSoundEnabled(m_saved.sound);
        s.SetMusicEnabled(m_saved.music);
        s.SetSoundVolume(m_saved.soundVolume);
        s.SetMusicVolume(m_saved.musicVolume);
        engine::SimpleAudioEngine::sharedEngine()->stopAllEffects();
        engine::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    }
    engine::SimpleAudioEngine& Audio() { return *engine::SimpleAudioEngine::sharedEngine(); }

    assetstest::FixtureFiles m_files;
    struct {
        bool sound, music;
        float soundVolume, musicVolume;
    } m_saved{};
};

constexpr const char* kShot = "hero_jump_01";
constexpr const char* kLoop = "hero_run";

}  // namespace

TEST_F(AudioTest, SoundOffPlaysAndRecordsNothing) {
    SoundManager sounds;
    sounds.SetEnabled(false);
    EXPECT_EQ(sounds.PlayEffect(kShot), -1);
    EXPECT_EQ(sounds.PlayOwnedEffect(7, kShot, false), -1);
    EXPECT_TRUE(sounds.GetOwnedEffects().empty());
}

TEST_F(AudioTest, OwnedEffectsPlayOncePerOwnerUntilTheyEnd) {
    SoundManager sounds;
    const int32_t first = sounds.PlayOwnedEffect(7, kShot, false);
    ASSERT_GT(first, 0);
    EXPECT_EQ(sounds.PlayOwnedEffect(7, kShot, false), first);  // nothing new
    const int32_t other = sounds.PlayOwnedEffect(8, kShot, false);
    EXPECT_NE(other, first);
    const float duration = sounds.GetOwnedEffects().at(7).at(kShot).duration;
    ASSERT_GT(duration, 0.f);

    // Forgotten on the first step whose total reaches the duration.
    const int steps = static_cast<int>(std::ceil(duration / 0.0166f));
    for (int i = 0; i < steps - 1; ++i) sounds.Update(0.0166f);
    EXPECT_EQ(sounds.GetOwnedEffects().at(7).count(kShot), 1u);
    sounds.Update(0.0166f);
    EXPECT_EQ(sounds.GetOwnedEffects().at(7).count(kShot), 0u);
    EXPECT_EQ(sounds.GetOwnedEffects().count(7), 1u);  // the owner's map stays
    EXPECT_NE(sounds.PlayOwnedEffect(7, kShot, false), first);
}

TEST_F(AudioTest, LoopsStayUntilStoppedAndDisablingForgetsEverything) {
    SoundManager sounds;
    const int32_t run = sounds.PlayOwnedEffect(SoundManager::kHeroRunKey, kLoop, true);
    ASSERT_GT(run, 0);
    EXPECT_FLOAT_EQ(sounds.GetOwnedEffects().at(SoundManager::kHeroRunKey).at(kLoop).duration, 0.f);
    for (int i = 0; i < 1000; ++i) sounds.Update(0.0166f);
    EXPECT_TRUE(Audio().isEffectPlaying(static_cast<unsigned>(run)));
    sounds.StopOwnedEffect(SoundManager::kHeroRunKey, "nothing");
    sounds.StopOwnedEffect(99, kLoop);
    EXPECT_TRUE(Audio().isEffectPlaying(static_cast<unsigned>(run)));
    sounds.StopOwnedEffect(SoundManager::kHeroRunKey, kLoop);
    EXPECT_FALSE(Audio().isEffectPlaying(static_cast<unsigned>(run)));

    const int32_t again = sounds.PlayOwnedEffect(SoundManager::kHeroRunKey, kLoop, true);
    sounds.SetEnabled(false);
    EXPECT_FALSE(Audio().isEffectPlaying(static_cast<unsigned>(again)));
    EXPECT_TRUE(sounds.GetOwnedEffects().empty());
    sounds.SetEnabled(true);
    EXPECT_TRUE(sounds.GetOwnedEffects().empty());
}

// A loop asked for again at once is answered without a new play; every way its record goes
// (its end, a stop, stopping all, sound off) makes the next ask play it afresh.
TEST_F(AudioTest, AnEffectAskedAgainAfterItsRecordWentPlaysAfresh) {
    struct Case {
        const char* what;
        bool loop;
        void (*drop)(SoundManager&);
    };
    const Case cases[] = {
        {"its end", false, [](SoundManager& s) { for (int i = 0; i < 1000; ++i) s.Update(0.0166f); }},
        {"a stop", true, [](SoundManager& s) { s.StopOwnedEffect(SoundManager::kHeroRunKey, kLoop); }},
        {"stop all", true, [](SoundManager& s) { s.StopAllEffects(); }},
        {"sound off and on", true, [](SoundManager& s) { s.SetEnabled(false); s.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundManager sounds;
        const char* name = c.loop ? kLoop : kShot;
        const int32_t first = sounds.PlayOwnedEffect(SoundManager::kHeroRunKey, name, c.loop);
        ASSERT_GT(first, 0);
        EXPECT_EQ(sounds.PlayOwnedEffect(SoundManager::kHeroRunKey, name, c.loop), first);
        c.drop(sounds);
        EXPECT_TRUE(sounds.GetOwnedEffects().count(SoundManager::kHeroRunKey) == 0 ||
                    sounds.GetOwnedEffects().at(SoundManager::kHeroRunKey).count(name) == 0);
        const int32_t again = sounds.PlayOwnedEffect(SoundManager::kHeroRunKey, name, c.loop);
        EXPECT_NE(again, first);
        EXPECT_TRUE(Audio().isEffectPlaying(static_cast<unsigned>(again)));
        EXPECT_EQ(sounds.GetOwnedEffects().at(SoundManager::kHeroRunKey).at(name).effectId, again);
        EXPECT_EQ(sounds.PlayOwnedEffect(SoundManager::kHeroRunKey, name, c.loop), again);
    }
}

// Owners and names asked in turn each keep their own effect; another name of the same owner or the
// same name of another owner is never answered with the last one asked.
TEST_F(AudioTest, OwnersAndNamesAskedInTurnKeepTheirOwnEffects) {
    SoundManager sounds;
    const int32_t run = sounds.PlayOwnedEffect(1, kLoop, true);
    const int32_t otherOwner = sounds.PlayOwnedEffect(2, kLoop, true);
    const int32_t otherName = sounds.PlayOwnedEffect(1, kShot, false);
    EXPECT_NE(run, otherOwner);
    EXPECT_NE(run, otherName);
    EXPECT_NE(otherOwner, otherName);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds.PlayOwnedEffect(1, kLoop, true), run);
        EXPECT_EQ(sounds.PlayOwnedEffect(1, kLoop, true), run);
        EXPECT_EQ(sounds.PlayOwnedEffect(2, kLoop, true), otherOwner);
        EXPECT_EQ(sounds.PlayOwnedEffect(1, kShot, false), otherName);
    }
    // Stopping another owner's effect of the name leaves the one asked last alone.
    EXPECT_EQ(sounds.PlayOwnedEffect(1, kLoop, true), run);
    sounds.StopOwnedEffect(2, kLoop);
    EXPECT_EQ(sounds.PlayOwnedEffect(1, kLoop, true), run);
    EXPECT_TRUE(Audio().isEffectPlaying(static_cast<unsigned>(run)));
    sounds.SetEnabled(false);
    EXPECT_EQ(sounds.PlayOwnedEffect(1, kLoop, true), -1);
}

TEST_F(AudioTest, AnEffectThatCannotPlayDoesNotBlockItsOwner) {
    SoundManager sounds;
    sounds.PlayOwnedEffect(3, "no_such_sound", false);
    const auto& owned = sounds.GetOwnedEffects();
    EXPECT_TRUE(owned.count(3) == 0 || owned.at(3).count("no_such_sound") == 0);
}

TEST_F(AudioTest, VolumeIsStoredAndAppliedOnlyWhileOn) {
    SoundManager sounds;
    GameSettings& settings = GameSettings::Instance();
    Audio().setEffectsVolume(1.f);
    settings.SetSoundEnabled(false);
    sounds.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(settings.GetSoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio().getEffectsVolume(), 1.f);
    settings.SetSoundEnabled(true);
    sounds.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Audio().getEffectsVolume(), 0.5f);
}

// The slider shows the stored volume, so that is the volume effects play at: after a launch
// (Init) and when sound comes back on after the slider moved while it was off.
TEST_F(AudioTest, TheStoredVolumeIsInForceOnceSoundIsOn) {
    GameSettings& settings = GameSettings::Instance();
    struct Case {
        const char* what;
        bool soundOn;
        float stored;
        bool switchOnAfterwards;
        float expected;
    } cases[] = {
        {"launch with sound on", true, 0.25f, false, 0.25f},
        {"launch with sound off", false, 0.25f, false, 1.f},  // nothing plays; left alone
        {"slider moved while off, then on", false, 0.4f, true, 0.4f},
    };
    for (const Case& c : cases) {
        SoundManager sounds;
        Audio().setEffectsVolume(1.f);
        settings.SetSoundEnabled(c.soundOn);
        settings.SetSoundVolume(c.stored);
        sounds.Init();
        if (c.switchOnAfterwards) {
            settings.SetSoundEnabled(true);
            sounds.SetEnabled(true);
        }
        EXPECT_FLOAT_EQ(Audio().getEffectsVolume(), c.expected) << c.what;
    }
}

// The audio engine holds one music track: adding tracks to a group (the intro's, a level's run
// music while the menu music plays) leaves the playing music alone.
TEST_F(AudioTest, AddingTracksLeavesThePlayingMusicAlone) {
    MusicManager music;
    GameSettings::Instance().SetMusicEnabled(true);
    music.Init();
    music.AddAllToGroup(1, {"menu01", "menu02"});
    music.Play(1, 0);
    ASSERT_TRUE(Audio().isBackgroundMusicPlaying());
    music.AddToGroup(3, "intro");
    music.AddAllToGroup(2, {"run01", "run02", "run03", "run04"});
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying());
    EXPECT_EQ(music.GetCurrentGroup(), 1);
}

TEST_F(AudioTest, MusicPlaysRoundRobinFromTheSecondTrack) {
    MusicManager music;
    GameSettings::Instance().SetMusicEnabled(true);
    music.Init();
    EXPECT_EQ(music.GetCurrentGroup(), -1);
    music.AddAllToGroup(1, {"menu01", "menu02"});
    music.AddAllToGroup(2, {"run01", "run02", "run03", "run04"});

    music.Play(5, 0);  // never created
    EXPECT_EQ(music.GetCurrentGroup(), -1);
    music.Play(1, 0);
    EXPECT_EQ(music.GetPosition(1), 1u);  // "menu02"
    EXPECT_TRUE(Audio().isBackgroundMusicPlaying());
    music.Play(1, 0);
    EXPECT_EQ(music.GetPosition(1), 0u);  // "menu01"
    EXPECT_EQ(music.GetCurrentGroup(), 1);

    // Off: positions move on silently; on again plays the track after them.
    GameSettings::Instance().SetMusicEnabled(false);
    music.SetEnabled(false);
    EXPECT_FLOAT_EQ(Audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_FALSE(Audio().isBackgroundMusicPlaying());
    music.Play(2, 0);
    music.Play(2, 0);
    EXPECT_EQ(music.GetPosition(2), 2u);
    EXPECT_FALSE(Audio().isBackgroundMusicPlaying());
    music.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(Audio().getBackgroundMusicVolume(), 0.f);
    GameSettings::Instance().SetMusicEnabled(true);
    music.SetEnabled(true);
    EXPECT_EQ(music.GetPosition(2), 3u);
    EXPECT_FLOAT_EQ(Audio().getBackgroundMusicVolume(), 0.3f);

    // A released list keeps its position.
    music.ReleaseGroup(2);
    music.AddToGroup(2, "run01");
    EXPECT_EQ(music.GetPosition(2), 3u);
    music.Play(2, 0);
    EXPECT_EQ(music.GetPosition(2), 0u);
}
