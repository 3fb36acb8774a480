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

#include "Game/Level/Preload/OneAFrameLoader.h"

namespace game {

class LevelSoundPreloader : public OneAFrameLoader {
public:
    // What a level with these ambient sounds loads, in order, each name once.
    static std::vector<std::string> RunEffects(const std::vector<std::string>& ambientSounds);
    // Scheduled from the next frame on; autoreleased. Unschedules itself when every name is loaded.
    static LevelSoundPreloader* Start(std::vector<std::string> names);

private:
    explicit LevelSoundPreloader(std::vector<std::string> names)
        : OneAFrameLoader(names.size()), m_names(std::move(names)) {}
    bool IsLoaded(size_t index) const override;
    void Load(size_t index) override;

    std::vector<std::string> m_names;
};

}  // namespace game
