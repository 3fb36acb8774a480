/*
 * Tests MP3 decoding and the shared audio engine on its silent output, with tones encoded on the
 * spot by LAME. The suite writes its sound files once, and the tests play them by path. Voices
 * advance only when a test calls update(dt), so playing time is exact and nothing waits on a real
 * clock. The engine object outlives each test, so volumes and the final end() carry over to
 * whatever runs next.
 */
#include "Engine/Audio/SimpleAudioEngine.h"

#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cmath>

#include "Engine/Files/AtomicFile.h"
#include "Support/TempDir.h"

namespace {

// Encodes `seconds` of a 440 Hz tone as a mono 44.1 kHz MP3.
std::string EncodeToneMp3(float seconds) {
    // Settings must all be made before lame_init_params, which puts them into effect; lame_close
    // frees the handle at the end.
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, 44100);
    // The same rate in and out, so nothing is resampled and the sample count keeps its meaning.
    lame_set_out_samplerate(lame, 44100);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_bWriteVbrTag(lame, 1);  // the LAME tag lets the decoder drop encoder padding
    lame_init_params(lame);
    // Half a second gives 22050 samples. Zero seconds gives none, and the stream then holds only
    // what the flush and the tag produce.
    int n = int(seconds * 44100);
    std::vector<short> pcm(static_cast<size_t>(n));
    // A peak of 8000 stays well inside the 32767 a short can hold, so the tone does not clip.
    for (int i = 0; i < n; ++i) pcm[size_t(i)] = short(8000 * std::sin(2 * M_PI * 440 * i / 44100.0));
    // LAME's worst-case output size: for 22050 samples, 27562.5 + 7200, cut to 34762 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * n + 7200));
    // The right channel is null because the input is mono.
    int bytes = lame_encode_buffer(lame, pcm.data(), nullptr, n, mp3.data(), int(mp3.size()));
    // Appends the frames LAME still holds back, after the bytes already written and within the
    // room left.
    bytes += lame_encode_flush(lame, mp3.data() + bytes, int(mp3.size()) - bytes);
    std::string out(reinterpret_cast<char*>(mp3.data()), size_t(bytes));
    // Rewrite the first frame with the finished LAME tag (frame counts and padding).
    std::vector<unsigned char> tag(4096);
    // Asked for only after the flush, when the totals are final.
    size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    // With no tag, or one larger than the stream, the output stays as it was.
    if (tagSize > 0 && tagSize <= out.size()) out.replace(0, tagSize, reinterpret_cast<char*>(tag.data()), tagSize);
    lame_close(lame);
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    // Encoding is done once for the suite; the tests share the files and refer to them through
    // Path().
    static void SetUpTestSuite() {
        s_dir = new testsupport::TempDir();
        ASSERT_TRUE(engine::WriteFileAtomically(s_dir->file("half second.mp3"), EncodeToneMp3(0.5f)));
        ASSERT_TRUE(engine::WriteFileAtomically(s_dir->file("two.mp3"), EncodeToneMp3(2.0f)));
        // Plain text under an .mp3 name, for the failure paths.
        ASSERT_TRUE(engine::WriteFileAtomically(s_dir->file("broken.mp3"), "this is not audio at all"));
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // Stops voices an earlier test left playing, since they would count toward the voice limit.
    // Volumes and music are not reset here.
    void SetUp() override {
        m_audio = engine::SimpleAudioEngine::sharedEngine();
        m_audio->stopAllEffects();
    }
    static std::string Path(const char* name) { return s_dir->file(name); }

    // Static because the suite's set-up runs before any test object exists.
    static testsupport::TempDir* s_dir;
    engine::SimpleAudioEngine* m_audio = nullptr;
};

testsupport::TempDir* AudioTest::s_dir = nullptr;

}  // namespace

TEST_F(AudioTest, DecodesAGeneratedMp3WithItsRealDuration) {
    engine::PcmSound pcm;
    std::string error;
    ASSERT_TRUE(engine::DecodeMp3File(Path("half second.mp3"), pcm, &error)) << error;
    EXPECT_EQ(pcm.sampleRate, 44100);
    EXPECT_EQ(pcm.channels, 1);
    // The tolerance leaves room for about one MP3 frame: 1152 / 44100 = 0.026 s.
    EXPECT_NEAR(pcm.duration(), 0.5f, 0.03f);
    EXPECT_NEAR(m_audio->getEffectFileDuration(Path("two.mp3").c_str()), 2.0f, 0.03f);

    EXPECT_FALSE(engine::DecodeMp3File(Path("broken.mp3"), pcm, &error));
    EXPECT_FALSE(engine::DecodeMp3File(Path("missing.mp3"), pcm, &error));
    // The message must name the file that could not be read.
    EXPECT_NE(error.find("missing.mp3"), std::string::npos);
}

// A stream whose frames hold no sound once the encoder's padding is dropped (a 416-byte file), and
// streams cut short, from a file and from memory: each gives a clear failure or the sound it holds.
TEST_F(AudioTest, ShortAndCutStreamsDecodeCleanly) {
    const std::string empty = EncodeToneMp3(0.f);
    ASSERT_TRUE(engine::WriteFileAtomically(Path("empty.mp3"), empty));
    engine::PcmSound pcm;
    std::string error;
    EXPECT_FALSE(engine::DecodeMp3File(Path("empty.mp3"), pcm, &error));
    EXPECT_NE(error.find("no audio frames"), std::string::npos) << error;
    EXPECT_FALSE(engine::DecodeMp3(empty.data(), empty.size(), pcm, &error));
    EXPECT_FALSE(engine::DecodeMp3(nullptr, 0, pcm, &error));

    const std::string tone = EncodeToneMp3(0.5f);
    engine::PcmSound fromFile;
    ASSERT_TRUE(engine::DecodeMp3File(Path("half second.mp3"), fromFile, &error)) << error;
    // Encodes the same tone a second time; equal samples show that decoding from memory and from a
    // file agree.
    ASSERT_TRUE(engine::DecodeMp3(tone.data(), tone.size(), pcm, &error)) << error;
    EXPECT_EQ(pcm.samples, fromFile.samples);
    // The cuts fall inside the first frame header, just after its 4 bytes, within the first frames
    // and half way through.
    for (size_t cut : {size_t(1), size_t(4), size_t(100), size_t(416), tone.size() / 2}) {
        engine::PcmSound part;
        // Either result is accepted, but it must be consistent: no more sound than the whole
        // stream holds, or no samples and a reason.
        if (engine::DecodeMp3(tone.data(), cut, part, &error)) {
            EXPECT_LE(part.samples.size(), fromFile.samples.size()) << cut;
        } else {
            EXPECT_TRUE(part.samples.empty()) << cut;
            EXPECT_FALSE(error.empty()) << cut;
        }
    }
}

TEST_F(AudioTest, SilentVoicesKeepIdsDurationsAndTime) {
    EXPECT_TRUE(m_audio->isSilent()) << "tests always use the silent output";
    unsigned a = m_audio->playEffect(Path("half second.mp3").c_str());
    unsigned b = m_audio->playEffect(Path("two.mp3").c_str(), true);
    ASSERT_NE(a, 0u);
    EXPECT_GT(b, a) << "ids increase and are never reused";
    EXPECT_NEAR(m_audio->getEffectDuration(a), 0.5f, 0.03f);
    EXPECT_NEAR(m_audio->getEffectDuration(b), 2.0f, 0.03f) << "one pass of a looping voice";
    EXPECT_EQ(m_audio->getEffectDuration(0), 0.0f);
    // An id that was never handed out reports 0, as the null id does.
    EXPECT_EQ(m_audio->getEffectDuration(b + 100), 0.0f);

    // Time passes only through the application's update (real seconds).
    for (int i = 0; i < 20; ++i) m_audio->update(1.0f / 60);
    // 20 updates make 0.33 s, short of the half second.
    EXPECT_TRUE(m_audio->isEffectPlaying(a));
    m_audio->pauseEffect(a);
    // A full second, more than the voice has left, so it would end here if pausing did not stop
    // its time.
    for (int i = 0; i < 60; ++i) m_audio->update(1.0f / 60);
    EXPECT_TRUE(m_audio->isEffectPlaying(a)) << "a paused voice does not advance";
    m_audio->resumeEffect(a);
    // Brings the played time to 0.67 s, past the end.
    for (int i = 0; i < 20; ++i) m_audio->update(1.0f / 60);
    EXPECT_FALSE(m_audio->isEffectPlaying(a));
    EXPECT_EQ(m_audio->getEffectDuration(a), 0.0f) << "a finished voice is forgotten";
    // Five seconds take the 2 s sound through more than two passes.
    for (int i = 0; i < 300; ++i) m_audio->update(1.0f / 60);
    EXPECT_TRUE(m_audio->isEffectPlaying(b)) << "looping voices play until stopped";
    m_audio->stopEffect(b);
    EXPECT_FALSE(m_audio->isEffectPlaying(b));
    m_audio->stopEffect(b);       // unknown and finished ids are ignored
    m_audio->resumeEffect(9999);

    unsigned c = m_audio->playEffect(Path("two.mp3").c_str());
    EXPECT_GT(c, b);
    // 0 means that nothing plays; real ids are never 0, so callers can test for it.
    EXPECT_EQ(m_audio->playEffect(Path("missing.mp3").c_str()), 0u);
    EXPECT_EQ(m_audio->playEffect(Path("broken.mp3").c_str()), 0u);
}

TEST_F(AudioTest, VolumesClampAndStartAtOne) {
    EXPECT_EQ(m_audio->getEffectsVolume(), 1.0f);
    EXPECT_EQ(m_audio->getBackgroundMusicVolume(), 1.0f);
    // Values outside 0 to 1 are clamped. The 1 at the end also puts the shared engine back to the
    // volume this test expects at its start.
    struct Case {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {-1.f, 0.f}, {3.f, 1.f}, {1.f, 1.f}};
    for (const auto& c : cases) {
        m_audio->setEffectsVolume(c.in);
        EXPECT_EQ(m_audio->getEffectsVolume(), c.out);
        m_audio->setBackgroundMusicVolume(c.in);
        EXPECT_EQ(m_audio->getBackgroundMusicVolume(), c.out);
    }
}

TEST_F(AudioTest, ThirtyTwoVoicesStealTheOldestNonLoopingOne) {
    std::string shortSound = Path("half second.mp3");
    unsigned looping = m_audio->playEffect(shortSound.c_str(), true);
    std::vector<unsigned> ids;
    // With the looping voice this fills all 32 places. No update runs, so none of them ends by
    // itself.
    for (int i = 0; i < 31; ++i) ids.push_back(m_audio->playEffect(shortSound.c_str()));
    unsigned extra = m_audio->playEffect(shortSound.c_str());
    ASSERT_NE(extra, 0u);
    EXPECT_FALSE(m_audio->isEffectPlaying(ids[0])) << "the oldest one-shot voice was taken";
    EXPECT_TRUE(m_audio->isEffectPlaying(ids[1]));
    // The looping voice is older than ids[0] but is passed over, because only one-shot voices may
    // be taken.
    EXPECT_TRUE(m_audio->isEffectPlaying(looping));

    m_audio->stopAllEffects();
    for (int i = 0; i < 32; ++i) ASSERT_NE(m_audio->playEffect(shortSound.c_str(), true), 0u);
    EXPECT_EQ(m_audio->playEffect(shortSound.c_str()), 0u) << "all 32 loop: nothing to steal";
    m_audio->stopAllEffects();
}

TEST_F(AudioTest, MusicPlaysOneStreamAndEndStopsEverything) {
    m_audio->playBackgroundMusic(Path("half second.mp3").c_str(), false);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    m_audio->playBackgroundMusic(Path("two.mp3").c_str(), true);  // replaces the first track
    // Five seconds, well past one pass of the 2 s track, so it must have looped.
    for (int i = 0; i < 300; ++i) m_audio->update(1.0f / 60);
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    m_audio->pauseBackgroundMusic();
    // Paused music counts as not playing.
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
    m_audio->resumeBackgroundMusic();
    EXPECT_TRUE(m_audio->isBackgroundMusicPlaying());
    m_audio->playBackgroundMusic(Path("half second.mp3").c_str(), false);
    // 40 updates make 0.67 s, longer than the half-second track.
    for (int i = 0; i < 40; ++i) m_audio->update(1.0f / 60);
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying()) << "a non-looping track ends";

    // end() is final: later calls do nothing and fail softly (the game calls it from static destructors).
    unsigned id = m_audio->playEffect(Path("two.mp3").c_str(), true);
    ASSERT_NE(id, 0u);
    // This shuts the shared engine down for the rest of the process, so tests that need voices
    // have to run before this one.
    engine::SimpleAudioEngine::end();
    EXPECT_FALSE(m_audio->isEffectPlaying(id));
    EXPECT_EQ(m_audio->playEffect(Path("two.mp3").c_str()), 0u);
    m_audio->playBackgroundMusic(Path("two.mp3").c_str(), true);
    EXPECT_FALSE(m_audio->isBackgroundMusicPlaying());
    // A second end() must do no harm.
    engine::SimpleAudioEngine::end();
    // The same object comes back even after end(), so pointers kept by callers stay valid.
    EXPECT_EQ(engine::SimpleAudioEngine::sharedEngine(), m_audio);
}
