#pragma once
// Background music: each group is a track list played round-robin ("<track>.mp3"). Follows the
// "MusicEnabled" and "MusicVolume" settings.
#include <cstdint>
#include <string>

#include "Game/Assets/ResourceManager.h"

namespace game {

// A group's tracks and the index of the track played last.
class TrackList : public ResourceList {
public:
    unsigned position = 0;
};

class MusicManager : public ResourceManager {
public:
    // The one music manager, built while statics are initialised; shuts the audio engine down at
    // exit.
    static MusicManager& Instance();

    MusicManager() = default;
    ~MusicManager() override;

    // Applies "MusicEnabled" and forgets the current group.
    void Init();
    // On: the stored volume and the current group's next track; off: volume 0 and silence.
    void SetEnabled(bool enabled);
    // Moves the group's position on and, while music is on, plays that track (looping when
    // `loop` is 0). An unknown or empty group changes nothing.
    void Play(int32_t groupId, float loop);
    // Stores "MusicVolume" (0..1) and applies it while the "MusicEnabled" setting is on.
    void SetVolume(float volume);

    int32_t GetCurrentGroup() const { return m_currentGroup; }
    // The group's play position, or 0 when there is no such group.
    unsigned GetPosition(int32_t groupId) const;

protected:
    std::unique_ptr<ResourceList> CreateGroup() override;
    void Load(int32_t groupId, const std::string& name) override;
    void Unload(int32_t groupId, const std::string& name) override;

private:
    int32_t m_currentGroup = -1;
    bool m_endsAudioEngine = false;
    friend MusicManager& MusicManagerGlobal();
};

}  // namespace game
