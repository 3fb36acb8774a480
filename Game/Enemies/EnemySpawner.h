#pragma once
// Turns the "enemy" objects of each segment into enemies and gives them their movement zones once
// the segment's objects are spawned. One spawner for the program; each level makes itself its
// current level. The enemy kinds register under their tags with it from their own files.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

class Enemy;
class GroundObject;
class LevelBase;
class TileMap;

// One "enemy" object of a segment, as the level hands it over.
struct EnemyPlaceholder {
    engine::CCPoint position;  // in the level, design points
    TileMap* segment = nullptr;  // not owned
    std::string value;         // the tag list, "boss", or empty for a movement zone
    std::string level;         // non-empty asks for a chieftain
    std::string tileSize;      // "{w,h}" in tiles; read for zones
    std::string description;   // the segment and object, for reports; empty: told by the position
    std::string segmentName;   // and this name, written only when a report needs it
};

class EnemySpawner {
public:
    static EnemySpawner* Instance();

    // --- Registration of the kinds -------------------------------------------------------------
    // The kind's own name: placed there whatever the zone or distance.
    void RegisterTag(EnemyType type, const std::string& tag);
    void RegisterTags(EnemyType type, const std::vector<std::string>& tags);
    void SetLevelTypes(EnemyType type, const std::vector<LevelType>& levelTypes);
    void SetMinDistance(EnemyType type, float distance);
    // Kinds under the tag, each with whether it ignores the zone and distance limits.
    const std::map<EnemyType, bool>* GetTagKinds(std::string_view tag) const;

    // --- A level -------------------------------------------------------------------------------
    // A new level: its enemies join it, and it starts without a boss and without a chieftain.
    void SetCurrentLevel(LevelBase* level);
    LevelBase* GetCurrentLevel() const { return m_level; }
    bool IsBossPlaced() const { return m_bossPlaced; }
    bool IsChieftainRolled() const { return m_chieftainRolled; }

    // One "enemy" object of the segment being spawned. Throws a reason when nothing can be placed
    // for its tags (the level reports it with the object and goes on); a kind that cannot be made
    // is told so once a level, and its later objects are left out without a word.
    void SpawnAt(const EnemyPlaceholder& placeholder);
    // The same for the level's ground object of kind 2.
    void SpawnAt(const std::shared_ptr<GroundObject>& object);
    // After the segment's last object: its zones join the registry and its enemies their zones.
    void OnSegmentSpawned();
    // The kinds a tag list may place here now, in ascending order.
    std::vector<EnemyType> Candidates(const std::string& tags) const;

    static int GetEnemyLevel();
    static int GetBossLevel();
    static bool RollChieftain();
    // Makes one enemy of every kind so each loads its assets (menu loading).
    static void PreloadAll();
    // Loads the figure and settings of one kind into the caches, as its first enemy would; draws
    // no random numbers, so a seeded run plays the same with or without it.
    static void Preload(EnemyType type);
    // The kinds the zone's levels may place by their tags, in kind order (a kind limited to other
    // zones is left out; one named by its own tag can still be placed anywhere).
    std::vector<EnemyType> ZoneKinds(LevelType zone) const;

private:
    std::vector<EnemyPlaceholder> m_zonePlaceholders;
    // Placed in the segment being spawned, with how a report names their object.
    struct SpawnedEnemy {
        Enemy* enemy = nullptr;  // not owned: the level holds it
        engine::CCPoint position;
        std::string description;
        std::string segmentName;
    };
    std::vector<SpawnedEnemy> m_spawnedEnemies;
    bool m_bossPlaced = false;
    bool m_chieftainRolled = false;
    LevelBase* m_level = nullptr;  // not owned
    std::map<std::string, std::map<EnemyType, bool>, std::less<>> m_tagKinds;  // found by a piece of a tag list
    std::map<EnemyType, std::vector<LevelType>> m_levelTypes;
    std::map<EnemyType, float> m_minDistances;
    std::set<EnemyType> m_refusedKinds;  // of this level: told once, then left out quietly
};

}  // namespace game
