/*
 * Plays sound effects and one music track through a backend that the first call needing sound
 * creates. An effect goes from path to resolved key, to a decoded and buffered Sound in m_effects,
 * to a Voice whose id the caller holds; the backend's own handle stays inside. Music takes the
 * same steps but keeps its own Sound, key and handle. update() has to run regularly, because it
 * moves the backend on and retires voices that have ended. After end() the m_ended flag turns
 * playing and control calls into no-ops.
 */
#include "Engine/Audio/SimpleAudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Textures/ResourcePath.h"

namespace engine {
namespace {

SimpleAudioEngine* g_engine = nullptr;
bool g_forceSilent = false;

float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// True when the variable is set, not empty and not exactly "0", so both "1" and "yes" count.
bool TestingRun() {
    const char* t = std::getenv("QUILL_TESTING");
    return t && *t && std::strcmp(t, "0") != 0;
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    // Never destroyed: the game calls end() from its own static destructors.
    if (!g_engine) g_engine = new SimpleAudioEngine();
    return g_engine;
}

// The order matters: voices stop before their buffers go, buffers go while the backend still
// exists, and m_ended is set last because stopAllEffects() and stopBackgroundMusic() return at
// once when it is set. The engine object itself stays, so sharedEngine() goes on returning it.
void SimpleAudioEngine::end() {
    if (!g_engine || g_engine->m_ended) return;
    SimpleAudioEngine* e = g_engine;
    e->stopAllEffects();
    e->stopBackgroundMusic(true);
    if (e->m_backend) {
        for (auto& [key, sound] : e->m_effects) e->m_backend->deleteBuffer(sound->buffer);
    }
    e->m_effects.clear();
    e->m_backend.reset();
    e->m_ended = true;
}

void SimpleAudioEngine::useSilentBackend() {
    g_forceSilent = true;
    if (g_engine && g_engine->m_backend && !g_engine->m_backend->isSilent() && !g_engine->m_ended) {
        // Switching after start: drop what the device held.
        SimpleAudioEngine* e = g_engine;
        e->stopAllEffects();
        e->stopBackgroundMusic(true);
        for (auto& [key, sound] : e->m_effects) e->m_backend->deleteBuffer(sound->buffer);
        e->m_effects.clear();
        // With no backend left, the next ensureBackend() reads g_forceSilent and creates the
        // silent one. Volumes and m_lastId are kept, so new voice ids go on from the old ones.
        e->m_backend.reset();
    }
}

SimpleAudioEngine::SimpleAudioEngine() = default;
SimpleAudioEngine::~SimpleAudioEngine() = default;

bool SimpleAudioEngine::isSilent() const { return !m_backend || m_backend->isSilent(); }

// Returns false only after end(). Otherwise OpenAL is tried unless silence is forced or this is a
// testing run, and the silent backend steps in when there is still none.
bool SimpleAudioEngine::ensureBackend() {
    if (m_ended) return false;
    if (m_backend) return true;
    if (!g_forceSilent && !TestingRun()) m_backend = CreateOpenALBackend();
    if (!m_backend) m_backend = CreateSilentBackend();
    return true;
}

std::string SimpleAudioEngine::resolve(const char* path) const {
    return path ? ResolveResourcePath(path) : std::string();
}

// Uses m_backend unchecked, so callers run ensureBackend() first. A cached sound returns without
// decoding; a failed load is not cached, so the next call tries the file again.
SimpleAudioEngine::Sound* SimpleAudioEngine::loadSound(const std::string& key) {
    auto it = m_effects.find(key);
    if (it != m_effects.end()) return it->second.get();
    auto sound = std::make_unique<Sound>();
    std::string error;
    if (!DecodeMp3File(key, sound->pcm, &error)) {
        std::fprintf(stderr, "audio: %s\n", error.c_str());
        return nullptr;
    }
    sound->buffer = m_backend->createBuffer(sound->pcm);
    if (!sound->buffer) return nullptr;
    // Taken before the move empties the unique_ptr. The Sound lives on the heap, so this pointer
    // survives a rehash of the map and holds until the entry is erased.
    Sound* raw = sound.get();
    m_effects.emplace(key, std::move(sound));
    return raw;
}

void SimpleAudioEngine::dropFinishedVoices() {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (!it->loop && m_backend->isVoiceFinished(it->handle)) {
            // Even an ended voice is stopped, because the silent backend keeps its entry until
            // then.
            m_backend->stopVoice(it->handle);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

SimpleAudioEngine::Voice* SimpleAudioEngine::findVoice(unsigned id) {
    for (auto& v : m_voices) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const SimpleAudioEngine::Voice* SimpleAudioEngine::findVoice(unsigned id) const {
    for (const auto& v : m_voices) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

// --- Effects ---------------------------------------------------------------------------------

void SimpleAudioEngine::setEffectsVolume(float volume) {
    if (m_ended) return;
    m_effectsVolume = Clamp01(volume);
    if (!m_backend) return;
    // Computed from the voice's own gain each time, so changes do not pile up: a gain of 0.5
    // becomes 0.1 at volume 0.2 and is 0.5 again at volume 1.
    for (auto& v : m_voices) m_backend->setVoiceGain(v.handle, v.gain * m_effectsVolume);
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float pitch, float pan, float gain) {
    if (!ensureBackend() || !path) return 0;
    std::string key = resolve(path);
    Sound* sound = loadSound(key);
    if (!sound) return 0;
    // Retire ended voices before counting, so that a sounding one is not stolen while a finished
    // one still takes a place.
    dropFinishedVoices();
    if (m_voices.size() >= kMaxVoices) {
        // Steal the oldest voice that does not loop; when all loop the new one cannot play.
        auto victim = std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.loop; });
        if (victim == m_voices.end()) return 0;
        m_backend->stopVoice(victim->handle);
        m_voices.erase(victim);
    }
    float duration = sound->pcm.duration();
    float voiceGain = Clamp01(gain);
    unsigned handle = m_backend->startVoice(sound->buffer, duration, loop, pitch, std::clamp(pan, -1.f, 1.f),
                                            voiceGain * m_effectsVolume);
    if (!handle) return 0;
    // Counted only once the backend has started the voice, so a failed call uses up no id.
    unsigned id = ++m_lastId;
    m_voices.push_back(Voice{id, key, handle, duration, voiceGain, loop, false});
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    if (m_ended || !m_backend) return;
    if (Voice* v = findVoice(soundId)) {
        m_backend->pauseVoice(v->handle);
        v->paused = true;
    }
}

void SimpleAudioEngine::pauseAllEffects() {
    if (m_ended || !m_backend) return;
    for (auto& v : m_voices) {
        m_backend->pauseVoice(v.handle);
        v.paused = true;
    }
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    if (m_ended || !m_backend) return;
    if (Voice* v = findVoice(soundId)) {
        m_backend->resumeVoice(v->handle);
        v->paused = false;
    }
}

void SimpleAudioEngine::resumeAllEffects() {
    if (m_ended || !m_backend) return;
    for (auto& v : m_voices) {
        m_backend->resumeVoice(v.handle);
        v.paused = false;
    }
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    if (m_ended || !m_backend) return;
    for (auto it = m_voices.begin(); it != m_voices.end(); ++it) {
        if (it->id == soundId) {
            m_backend->stopVoice(it->handle);
            m_voices.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}

void SimpleAudioEngine::stopAllEffects() {
    if (m_ended || !m_backend) return;
    for (auto& v : m_voices) m_backend->stopVoice(v.handle);
    m_voices.clear();
}

void SimpleAudioEngine::preloadEffect(const char* path) {
    if (!ensureBackend() || !path) return;
    loadSound(resolve(path));
}

void SimpleAudioEngine::unloadEffect(const char* path) {
    if (m_ended || !m_backend || !path) return;
    std::string key = resolve(path);
    // Voices playing this sound stop first, since the buffer they use is deleted below. The key
    // stored in each Voice finds them, looping and paused ones included.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (it->key == key) {
            m_backend->stopVoice(it->handle);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
    auto it = m_effects.find(key);
    if (it == m_effects.end()) return;
    m_backend->deleteBuffer(it->second->buffer);
    m_effects.erase(it);
}

// Gives the decoded length, whatever pitch the voice was started with. A voice that update() has
// already retired is unknown here and gives 0.
float SimpleAudioEngine::getEffectDuration(unsigned int soundId) const {
    const Voice* v = findVoice(soundId);
    return v ? v->duration : 0.0f;
}

bool SimpleAudioEngine::isEffectPlaying(unsigned int soundId) {
    if (m_ended || !m_backend) return false;
    Voice* v = findVoice(soundId);
    if (!v) return false;
    // A pause is not looked at here, unlike in isBackgroundMusicPlaying().
    return v->loop || !m_backend->isVoiceFinished(v->handle);
}

// The decoded sound stays in m_effects, so a later playEffect() of the same path need not decode
// it again.
float SimpleAudioEngine::getEffectFileDuration(const char* path) {
    if (!ensureBackend() || !path) return 0.0f;
    Sound* sound = loadSound(resolve(path));
    return sound ? sound->pcm.duration() : 0.0f;
}

void SimpleAudioEngine::update(float realSeconds) {
    if (m_ended || !m_backend) return;
    // Advance first, so that a voice reaching its end in this step is retired in the same call.
    m_backend->advance(realSeconds);
    dropFinishedVoices();
    if (m_musicHandle && m_backend->isVoiceFinished(m_musicHandle)) {
        m_backend->stopVoice(m_musicHandle);
        // Only the voice goes; m_music stays loaded, so playing the same path again skips the
        // decoding.
        m_musicHandle = 0;
    }
}

void SimpleAudioEngine::suspendOutput() {
    if (!m_ended && m_backend) m_backend->suspend();
}

void SimpleAudioEngine::resumeOutput() {
    if (!m_ended && m_backend) m_backend->resume();
}

// --- Music -----------------------------------------------------------------------------------

void SimpleAudioEngine::releaseMusicData() {
    // Callers stop the music voice before this, as it plays from the buffer.
    if (m_music && m_backend) m_backend->deleteBuffer(m_music->buffer);
    m_music.reset();
    m_musicKey.clear();
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path) {
    if (!ensureBackend() || !path) return;
    std::string key = resolve(path);
    // The track is already loaded, and if it is playing it goes on undisturbed.
    if (m_music && m_musicKey == key) return;
    auto music = std::make_unique<Sound>();
    std::string error;
    if (!DecodeMp3File(key, music->pcm, &error)) {
        std::fprintf(stderr, "audio: %s\n", error.c_str());
        return;
    }
    music->buffer = m_backend->createBuffer(music->pcm);
    if (!music->buffer) return;
    // The old track is given up only now that the new one is decoded and buffered, so a failed
    // preload leaves it loaded and playing.
    if (m_musicHandle) {
        m_backend->stopVoice(m_musicHandle);
        m_musicHandle = 0;
    }
    releaseMusicData();
    m_music = std::move(music);
    m_musicKey = key;
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop) {
    if (!ensureBackend() || !path) return;
    // Stopping first makes a second call with the same path start the track from the beginning.
    if (m_musicHandle) {
        m_backend->stopVoice(m_musicHandle);
        m_musicHandle = 0;
    }
    preloadBackgroundMusic(path);
    // A failed preload can leave the previous track in m_music. Comparing the keys keeps that
    // track from starting under the new path.
    if (!m_music || m_musicKey != resolve(path)) return;
    m_musicHandle = m_backend->startVoice(m_music->buffer, m_music->pcm.duration(), loop, 1.0f, 0.0f, m_musicVolume);
    m_musicPaused = false;
}

// Without releaseData the decoded track and its buffer stay for the next play.
void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (m_ended || !m_backend) return;
    if (m_musicHandle) {
        m_backend->stopVoice(m_musicHandle);
        m_musicHandle = 0;
    }
    m_musicPaused = false;
    if (releaseData) releaseMusicData();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (m_ended || !m_backend || !m_musicHandle) return;
    m_backend->pauseVoice(m_musicHandle);
    m_musicPaused = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (m_ended || !m_backend || !m_musicHandle) return;
    m_backend->resumeVoice(m_musicHandle);
    m_musicPaused = false;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (m_ended || !m_backend || !m_musicHandle) return;
    m_backend->rewindVoice(m_musicHandle);
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    if (m_ended || !m_backend || !m_musicHandle) return false;
    return !m_musicPaused && !m_backend->isVoiceFinished(m_musicHandle);
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    if (m_ended) return;
    // Stored even when nothing plays; playBackgroundMusic() passes it to the next voice.
    m_musicVolume = Clamp01(volume);
    if (m_backend && m_musicHandle) m_backend->setVoiceGain(m_musicHandle, m_musicVolume);
}

}  // namespace engine
