// The silent output: no device, but voices keep their state and their play position, so that
// "is it still playing" and durations behave as with a sound card.
#include <unordered_map>

#include "Engine/Audio/AudioBackend.h"

namespace engine {
namespace {

// Time moves only in advance(): startVoice() files a Voice under a new handle, advance() adds
// seconds to its position, and isVoiceFinished() compares that position with the duration. Pitch,
// pan and gain have no effect here.
class SilentAudioBackend final : public AudioBackend {
public:
    bool isSilent() const override { return true; }
    // Incrementing first makes the first buffer 1; SimpleAudioEngine reads 0 as a failure.
    unsigned createBuffer(const PcmSound&) override { return ++m_lastBuffer; }
    void deleteBuffer(unsigned) override {}
    unsigned startVoice(unsigned, float duration, bool loop, float, float, float) override {
        unsigned handle = ++m_lastVoice;
        m_voices[handle] = Voice{duration, 0.f, loop, false};
        return handle;
    }
    void stopVoice(unsigned voice) override { m_voices.erase(voice); }
    void pauseVoice(unsigned voice) override {
        if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = true;
    }
    void resumeVoice(unsigned voice) override {
        if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = false;
    }
    void rewindVoice(unsigned voice) override {
        if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.position = 0;
    }
    void setVoiceGain(unsigned, float) override {}
    // A stopped or unknown handle counts as finished. A voice that has run out stays in the map
    // until stopVoice() erases it.
    bool isVoiceFinished(unsigned voice) override {
        auto it = m_voices.find(voice);
        if (it == m_voices.end()) return true;
        return !it->second.loop && it->second.position >= it->second.duration;
    }
    void advance(float seconds) override {
        if (m_suspended || seconds <= 0) return;
        for (auto& [handle, v] : m_voices) {
            if (v.paused) continue;
            v.position += seconds;
            // Wraps a looping voice into its duration: at 1.5 of 2 seconds, a step of 1 gives 2.5
            // and then 0.5. A zero duration must skip this, or the loop would never end.
            if (v.loop && v.duration > 0) {
                while (v.position >= v.duration) v.position -= v.duration;
            }
        }
    }
    void suspend() override { m_suspended = true; }
    void resume() override { m_suspended = false; }

private:
    // startVoice() fills this by position, so the field order must match its list.
    struct Voice {
        float duration;
        float position;
        bool loop;
        bool paused;
    };
    std::unordered_map<unsigned, Voice> m_voices;
    unsigned m_lastBuffer = 0;
    unsigned m_lastVoice = 0;
    bool m_suspended = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentBackend() { return std::make_unique<SilentAudioBackend>(); }

}  // namespace engine
