#pragma once
// Decodes the sound effects a run may play, one a frame from the run's start, outside the level's
// step: a run started without the menu's loading (a direct survival start), and every run for the
// hero's own sounds, would otherwise decode each effect inside the step that first plays it (some
// from contact callbacks). The hero's sounds go first, then the zone's ambient sounds, then the
// enemies', traps' and bosses'. Names the level effects' group holds already (the menu loaded
// them) cost no frame; an effect played before its turn is decoded then, as before. It draws no
// random numbers and changes no voice, so a seeded run plays the same either way.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

class LevelSoundPreloader : public engine::CCObject {
public:
    // Runs after the level's own updates in each frame.
    static constexpr int kUpdatePriority = 10;

    // What a level with these ambient sounds loads, in order, each name once.
    static std::vector<std::string> RunEffects(const std::vector<std::string>& ambientSounds);

    // Scheduled from the next frame on; autoreleased. Unschedules itself when every name is loaded.
    static LevelSoundPreloader* Start(std::vector<std::string> names);
    // Stops before the remaining names (the level is left).
    void Stop();

    void update(float dt) override;
    bool IsDone() const { return m_next >= m_names.size(); }
    // Names gone through: loaded here, or found loaded.
    size_t GetDoneCount() const { return m_next; }

private:
    explicit LevelSoundPreloader(std::vector<std::string> names) : m_names(std::move(names)) {}

    std::vector<std::string> m_names;
    size_t m_next = 0;
    bool m_scheduled = false;
};

}  // namespace game
