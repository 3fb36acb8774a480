#pragma once
// Sound effects by name ("<name>.mp3"), preloaded in groups and played plainly or as owned
// effects: an owner (an object's identity or a fixed key) plays a name at most once at a time and
// can stop it. Follows the "SoundEnabled" and "SoundVolume" settings.
#include <cstdint>
#include <map>
#include <string>

#include "Game/Assets/ResourceManager.h"

namespace game {

class SoundManager : public ResourceManager {
public:
    // Fixed owner keys of the hero's own sounds.
    static constexpr int32_t kHeroRunKey = 1234;
    static constexpr int32_t kHeroSlideKey = 12345;
    static constexpr int32_t kHeroNearDeathKey = 5214;
    // The group of the effects levels play, loaded ahead of their first play and kept.
    static constexpr int32_t kLevelEffectsGroup = 2;

    struct EffectRecord {
        int32_t effectId = 0;
        float duration = 0.f;  // seconds; 0 for a looping effect
        float elapsed = 0.f;   // seconds counted by Update
    };
    using OwnedEffects = std::map<int32_t, std::map<std::string, EffectRecord>>;

    static SoundManager& Instance();

    SoundManager() = default;
    ~SoundManager() override = default;

    // Applies the "SoundEnabled" setting.
    void Init();
    // On applies the stored "SoundVolume" and restarts nothing; off stops every effect and
    // forgets the owned ones.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }

    // Plays "<name>.mp3" once; -1 (and nothing played) while sound is off.
    int32_t PlayEffect(const std::string& name);
    // The id of the owner's running effect of that name, or a new one; -1 while sound is off.
    // A loop asked for every step (the hero's run) is answered from the last record asked for,
    // without walking the maps.
    int32_t PlayOwnedEffect(int32_t owner, const std::string& name, bool loop) {
        if (m_last.valid && m_last.owner == owner && m_last.name == name) return m_last.effectId;
        return PlayOwnedEffectLookedUp(owner, name, loop);
    }
    // Forgets the owned effects that have run their length (seconds).
    void Update(float dt);
    void StopAllEffects();
    void StopOwnedEffect(int32_t owner, const std::string& name);
    // Stores "SoundVolume" (0..1) and applies it while the "SoundEnabled" setting is on.
    void SetVolume(float volume);

    const OwnedEffects& GetOwnedEffects() const { return m_owned; }

protected:
    void Load(int32_t groupId, const std::string& name) override;
    void Unload(int32_t groupId, const std::string& name) override;

private:
    int32_t PlayOwnedEffectLookedUp(int32_t owner, const std::string& name, bool loop);
    void Remember(int32_t owner, const std::string& name, int32_t effectId);
    // Forgets the remembered record when it is the one going.
    void ForgetLast(int32_t owner, const std::string& name) {
        if (m_last.valid && m_last.owner == owner && m_last.name == name) m_last.valid = false;
    }

    // The record of m_owned the last play found or made, while it is in m_owned. Only plays
    // while sound is on set it, and turning sound off empties m_owned, so it is never valid
    // while sound is off.
    struct LastAsked {
        bool valid = false;
        int32_t owner = 0;
        int32_t effectId = 0;
        std::string name;
    };
    bool m_enabled = true;
    LastAsked m_last;
    OwnedEffects m_owned;
};

}  // namespace game
