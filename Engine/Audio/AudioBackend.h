#pragma once
// What the audio engine needs of a sound output: sample buffers and voices that play them.
// Two implementations: OpenAL, and a silent one that only keeps time.
#include <memory>

#include "Engine/Audio/Mp3Decoder.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool isSilent() const = 0;
    // A buffer handle (never 0) for decoded samples.
    virtual unsigned createBuffer(const PcmSound& sound) = 0;
    virtual void deleteBuffer(unsigned buffer) = 0;
    // Starts a voice on a buffer of `duration` seconds. Returns a voice handle (never 0), or 0.
    virtual unsigned startVoice(unsigned buffer, float duration, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopVoice(unsigned voice) = 0;  // frees the voice
    virtual void pauseVoice(unsigned voice) = 0;
    virtual void resumeVoice(unsigned voice) = 0;
    virtual void rewindVoice(unsigned voice) = 0;
    virtual void setVoiceGain(unsigned voice, float gain) = 0;
    // True once a non-looping voice has played to its end.
    virtual bool isVoiceFinished(unsigned voice) = 0;
    // Advances the silent clock by real (unscaled) seconds; OpenAL keeps its own time.
    virtual void advance(float seconds) = 0;
    // Output suspended while the application is in the background.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

// Opens the default OpenAL device; null when none opens, saying so in one line on stderr (the
// sound libraries' own messages about it are kept off the terminal).
std::unique_ptr<AudioBackend> CreateOpenALBackend();
std::unique_ptr<AudioBackend> CreateSilentBackend();

}  // namespace engine
