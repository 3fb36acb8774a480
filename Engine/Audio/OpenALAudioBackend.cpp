// Sound output through OpenAL: one buffer per decoded file, one source per voice.
#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioBackend.h"

namespace engine {
namespace {

class OpenALAudioBackend final : public AudioBackend {
public:
    OpenALAudioBackend(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}
    ~OpenALAudioBackend() override {
        for (auto& [handle, source] : m_sources) alDeleteSources(1, &source);
        for (auto& [handle, buffer] : m_buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }
    bool isSilent() const override { return false; }
    unsigned createBuffer(const PcmSound& sound) override {
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                     ALsizei(sound.samples.size() * sizeof(int16_t)), sound.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        unsigned handle = ++m_lastHandle;
        m_buffers[handle] = buffer;
        return handle;
    }
    void deleteBuffer(unsigned handle) override {
        auto it = m_buffers.find(handle);
        if (it == m_buffers.end()) return;
        alDeleteBuffers(1, &it->second);
        m_buffers.erase(it);
    }
    unsigned startVoice(unsigned bufferHandle, float, bool loop, float pitch, float pan, float gain) override {
        auto b = m_buffers.find(bufferHandle);
        if (b == m_buffers.end()) return 0;
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(source, AL_BUFFER, ALint(b->second));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
        alSourcef(source, AL_GAIN, gain);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
        alSourcePlay(source);
        unsigned handle = ++m_lastHandle;
        m_sources[handle] = source;
        return handle;
    }
    void stopVoice(unsigned voice) override {
        auto it = m_sources.find(voice);
        if (it == m_sources.end()) return;
        std::erase(m_held, it->second);
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        m_sources.erase(it);
    }
    void pauseVoice(unsigned voice) override {
        if (auto it = m_sources.find(voice); it != m_sources.end()) alSourcePause(it->second);
    }
    void resumeVoice(unsigned voice) override {
        if (auto it = m_sources.find(voice); it != m_sources.end()) {
            ALint state = 0;
            alGetSourcei(it->second, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) alSourcePlay(it->second);
        }
    }
    void rewindVoice(unsigned voice) override {
        if (auto it = m_sources.find(voice); it != m_sources.end()) {
            alSourceRewind(it->second);
            alSourcePlay(it->second);
        }
    }
    void setVoiceGain(unsigned voice, float gain) override {
        if (auto it = m_sources.find(voice); it != m_sources.end()) alSourcef(it->second, AL_GAIN, gain);
    }
    bool isVoiceFinished(unsigned voice) override {
        auto it = m_sources.find(voice);
        if (it == m_sources.end()) return true;
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }
    void advance(float) override {}
    // The device keeps running; every playing source is held and restarted on resume.
    void suspend() override {
        for (auto& [handle, source] : m_sources) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(source);
                m_held.push_back(source);
            }
        }
    }
    void resume() override {
        for (ALuint source : m_held) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) alSourcePlay(source);
        }
        m_held.clear();
    }

private:
    ALCdevice* m_device;
    ALCcontext* m_context;
    std::unordered_map<unsigned, ALuint> m_buffers;
    std::unordered_map<unsigned, ALuint> m_sources;
    std::vector<ALuint> m_held;
    unsigned m_lastHandle = 0;
};

// While they look for a device, OpenAL and the system's sound library below it (ALSA) write their
// failures to stderr, several lines for one missing card; the game says it once itself. Their
// own switches keep them quiet: stderr itself stays as it is, so whatever else is written
// meanwhile (another thread's message, a sanitizer's report that ends the run) is still seen.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibraries() {
    static const bool quiet = [] {
        // OpenAL reads its log level at its first call; a level the player set stays.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // OpenAL opens ALSA itself when it tries it, and gets this same library, handler and all.
        using SetHandler = int (*)(decltype(&IgnoreAlsaMessage));
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(IgnoreAlsaMessage);
        }
        return true;
    }();
    (void)quiet;
}

std::unique_ptr<AudioBackend> OpenQuietly() {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALAudioBackend>(device, context);
}

}  // namespace

std::unique_ptr<AudioBackend> CreateOpenALBackend() {
    std::unique_ptr<AudioBackend> backend = OpenQuietly();
    if (!backend) std::fprintf(stderr, "quillmoor: no sound device could be opened: the game plays without sound\n");
    return backend;
}

}  // namespace engine
