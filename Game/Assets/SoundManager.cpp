/*
 * Plays effects through the shared audio engine and keeps a record of each owned one, so that a
 * repeated request gets the running effect's id instead of a second start. Update ages the records
 * and drops those that have run out, which lets the owner play the name again. The last record
 * asked for is copied aside as a shortcut, so code that removes records must also invalidate that
 * copy.
 */
#include "Game/Assets/SoundManager.h"

#include <utility>
#include <vector>

#include "Engine/engine.h"
#include "Game/Foundation/Singleton.h"
#include "Game/Settings/GameSettings.h"

namespace game {

namespace {
// The effect's file through the resource search path.
std::string EffectFile(const std::string& name) {
    return engine::CCFileUtils::sharedFileUtils()->fullPathForFilename(name + ".mp3");
}
engine::SimpleAudioEngine& Audio() { return *engine::SimpleAudioEngine::sharedEngine(); }
}  // namespace

SoundManager& SoundManager::Instance() { return *HeldInstance<SoundManager>(); }

void SoundManager::Init() { SetEnabled(GameSettings::Instance().GetSoundEnabled()); }

void SoundManager::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // On: the stored volume, which the slider shows, is the one in force (after a launch, and
    // after the slider moved while sound was off).
    if (enabled) Audio().setEffectsVolume(GameSettings::Instance().GetSoundVolume());
    else StopAllEffects();
}

void SoundManager::Load(int32_t, const std::string& name) {
    // While sound is off nothing is preloaded, though the group has already recorded the name.
    if (m_enabled) Audio().preloadEffect(EffectFile(name).c_str());
}

void SoundManager::Unload(int32_t, const std::string& name) { Audio().unloadEffect(EffectFile(name).c_str()); }

int32_t SoundManager::PlayEffect(const std::string& name) {
    if (!m_enabled) return -1;
    return static_cast<int32_t>(Audio().playEffect(EffectFile(name).c_str(), false));
}

void SoundManager::Remember(int32_t owner, const std::string& name, int32_t effectId) {
    m_last.owner = owner;
    m_last.name = name;
    m_last.effectId = effectId;
    m_last.valid = true;
}

int32_t SoundManager::PlayOwnedEffectLookedUp(int32_t owner, const std::string& name, bool loop) {
    if (!m_enabled) return -1;
    std::map<std::string, EffectRecord>& effects = m_owned[owner];
    auto it = effects.find(name);
    // A recorded effect counts as still running: its id is returned and the loop argument is
    // ignored.
    if (it != effects.end()) {
        Remember(owner, name, it->second.effectId);
        return it->second.effectId;
    }

    const unsigned id = Audio().playEffect(EffectFile(name).c_str(), loop);
    // A length of 0 marks a loop, which Update passes over, so its record stays until it is
    // stopped.
    const float duration = loop ? 0.f : Audio().getEffectDuration(id);
    // A one-shot effect that did not play (missing or undecodable file) has no length; recording
    // it like a loop would keep the owner from ever playing it again.
    if (!loop && duration <= 0.f) return static_cast<int32_t>(id);
    effects[name] = EffectRecord{static_cast<int32_t>(id), duration, 0.f};
    Remember(owner, name, static_cast<int32_t>(id));
    return static_cast<int32_t>(id);
}

void SoundManager::Update(float dt) {
    // Finished effects are gathered first and erased afterwards, because erasing inside the loops
    // would invalidate the iterators they run on. With a length of 1.2 and steps of 0.5, elapsed
    // goes 0.5, 1.0, 1.5 and the record goes on the third step.
    std::vector<std::pair<int32_t, std::string>> finished;
    for (auto& [owner, effects] : m_owned) {
        for (auto& [name, record] : effects) {
            if (record.duration <= 0.f) continue;
            record.elapsed += dt;
            if (record.elapsed >= record.duration) finished.emplace_back(owner, name);
        }
    }
    for (const auto& [owner, name] : finished) {
        // Without this, PlayOwnedEffect would go on answering with the finished effect's id and
        // the sound would not start again.
        ForgetLast(owner, name);
        m_owned[owner].erase(name);
    }
}

void SoundManager::StopAllEffects() {
    Audio().stopAllEffects();
    m_last.valid = false;
    m_owned.clear();
}

void SoundManager::StopOwnedEffect(int32_t owner, const std::string& name) {
    auto ownerIt = m_owned.find(owner);
    if (ownerIt == m_owned.end()) return;
    auto it = ownerIt->second.find(name);
    if (it == ownerIt->second.end()) return;
    Audio().stopEffect(static_cast<unsigned>(it->second.effectId));
    ForgetLast(owner, name);
    ownerIt->second.erase(it);
}

void SoundManager::SetVolume(float volume) {
    GameSettings& settings = GameSettings::Instance();
    settings.SetSoundVolume(volume);
    // While the setting is off the volume is only stored; SetEnabled(true) applies it later.
    if (settings.GetSoundEnabled()) Audio().setEffectsVolume(settings.GetSoundVolume());
}

}  // namespace game
