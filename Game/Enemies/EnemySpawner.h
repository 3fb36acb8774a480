#pragma once
// Turns the "enemy" objects of each segment into enemies and gives them their movement zones once
// the segment's objects are spawned. One spawner for the program; each level makes itself its
// current level. The enemy kinds register under their tags with it; until kinds exist it places
// nothing.
#include <memory>

namespace game {

class GroundObject;
class LevelBase;

class EnemySpawner {
public:
    static EnemySpawner* Instance();

    // A new level: its enemies join it, and it starts without a boss and without a chieftain.
    void SetCurrentLevel(LevelBase* level);
    LevelBase* GetCurrentLevel() const { return m_level; }
    bool IsBossPlaced() const { return m_bossPlaced; }
    bool IsChieftainRolled() const { return m_chieftainRolled; }

    // One "enemy" object of the segment being spawned.
    void SpawnAt(const std::shared_ptr<GroundObject>& object);
    // After the segment's last object.
    void OnSegmentSpawned();

private:
    LevelBase* m_level = nullptr;  // not owned
    bool m_bossPlaced = false;
    bool m_chieftainRolled = false;
};

}  // namespace game
