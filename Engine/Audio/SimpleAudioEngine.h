#pragma once
// Sound effects and background music. MP3 files are decoded with mpg123 and played with OpenAL;
// when no device opens (and always in tests and headless runs) a silent output keeps the same ids,
// volumes, states and real durations. Effects are not time-scaled.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/Mp3Decoder.h"

namespace engine {

class AudioBackend;

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Stops everything and frees the device. Later calls on the engine do nothing; safe during
    // static destruction.
    static void end();

    // Chooses the silent output before the first use (headless runs). Tests get it automatically
    // (QUILL_TESTING=1).
    static void useSilentBackend();
    bool isSilent() const;

    // --- Background music (one stream) ---
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // --- Effects ---
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    // Returns the voice id (1, 2, 3 ... never reused in a run), or 0 on failure.
    unsigned int playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);
    // Seconds of one pass of the sound voice `soundId` plays; 0 for an unknown id.
    float getEffectDuration(unsigned int soundId) const;
    // True until the voice ends or is stopped (looping voices stay true).
    bool isEffectPlaying(unsigned int soundId);
    // Length of a file without playing it (0 when it cannot be decoded).
    float getEffectFileDuration(const char* path);

    // --- Driven by the application loop ---
    // Advances the silent clock by real seconds and retires finished voices.
    void update(float realSeconds);
    // Background: the output is held; foreground: it goes on.
    void suspendOutput();
    void resumeOutput();

    static constexpr size_t kMaxVoices = 32;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    struct Sound {
        PcmSound pcm;
        unsigned buffer = 0;  // backend handle
    };
    struct Voice {
        unsigned id;
        std::string key;
        unsigned handle;
        float duration;
        float gain;  // the call's own gain, times the effects volume when applied
        bool loop;
        bool paused;
    };
    bool ensureBackend();
    std::string resolve(const char* path) const;
    Sound* loadSound(const std::string& key);
    void dropFinishedVoices();
    Voice* findVoice(unsigned id);
    const Voice* findVoice(unsigned id) const;
    void releaseMusicData();

    std::unique_ptr<AudioBackend> m_backend;
    bool m_ended = false;
    // By resolved path; hashed: the paths share a long folder prefix that an ordered map compares
    // again at every level of its tree, on every play.
    std::unordered_map<std::string, std::unique_ptr<Sound>> m_effects;
    std::vector<Voice> m_voices;                              // oldest first
    unsigned m_lastId = 0;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;

    std::string m_musicKey;
    std::unique_ptr<Sound> m_music;
    unsigned m_musicHandle = 0;
    bool m_musicPaused = false;
};

}  // namespace engine
