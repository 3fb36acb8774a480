#pragma once
// Loads the figures of the enemy kinds a zone may place, one kind a frame from the run's start,
// outside the level's step: a run started without the menu's loading (a direct survival start)
// would otherwise read each kind's figure inside the step of its first spawn. A kind whose first
// enemy comes before its turn loads it then, as before. It draws no random numbers, so a seeded
// run plays the same whether a figure was loaded here or at the spawn.
#include <cstddef>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Preload/OneAFrameLoader.h"

namespace game {

class LevelFigurePreloader : public OneAFrameLoader {
public:
    // Scheduled from the next frame on; autoreleased. Unschedules itself when every kind is loaded.
    static LevelFigurePreloader* Start(std::vector<EnemyType> kinds);
    size_t GetLoadedCount() const { return GetDoneCount(); }

private:
    explicit LevelFigurePreloader(std::vector<EnemyType> kinds)
        : OneAFrameLoader(kinds.size()), m_kinds(std::move(kinds)) {}
    void Load(size_t index) override;

    std::vector<EnemyType> m_kinds;
};

}  // namespace game
