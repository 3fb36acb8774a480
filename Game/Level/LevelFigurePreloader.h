#pragma once
// Loads the figures of the enemy kinds a zone may place, one kind a frame from the run's start,
// outside the level's step: a run started without the menu's loading (a direct survival start)
// would otherwise read each kind's figure inside the step of its first spawn. A kind whose first
// enemy comes before its turn loads it then, as before. It draws no random numbers, so a seeded
// run plays the same whether a figure was loaded here or at the spawn.
#include <cstddef>
#include <vector>

#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

class LevelFigurePreloader : public engine::CCObject {
public:
    // Runs after the level's own updates in each frame.
    static constexpr int kUpdatePriority = 10;

    // Scheduled from the next frame on; autoreleased. Unschedules itself when every kind is loaded.
    static LevelFigurePreloader* Start(std::vector<EnemyType> kinds);
    // Stops before the remaining kinds (the level is left).
    void Stop();

    void update(float dt) override;
    bool IsDone() const { return m_next >= m_kinds.size(); }
    size_t GetLoadedCount() const { return m_next; }

private:
    explicit LevelFigurePreloader(std::vector<EnemyType> kinds) : m_kinds(std::move(kinds)) {}

    std::vector<EnemyType> m_kinds;
    size_t m_next = 0;
    bool m_scheduled = false;
};

}  // namespace game
