#pragma once
// Every living enemy of the level, in the order they were made, and the movement zones that the
// level's segments place. It answers the geometric questions of the hero's states, the enemy
// behaviours and the attack types (who is nearest ahead, who can strike whom, where to walk) by a
// plain pass over the enemies, and broadcasts a few commands to them all.
#include <memory>
#include <optional>
#include <vector>

#include "Engine/engine.h"
#include "Game/Characters/IEnemyQueries.h"

namespace game {

class CharacterBase;
class Enemy;
class TileMap;

struct MovementZone {
    TileMap* owner = nullptr;  // the segment that placed it; not owned
    engine::CCPoint position;  // lower-left corner, design points
    engine::CCSize size;
    engine::CCRect rect;
};

class EnemyRegistry final : public IEnemyQueries {
public:
    static constexpr float ApproachRange = 400.0f;  // design points

    static EnemyRegistry& Instance();

    // --- Life of the enemies -------------------------------------------------------------------
    void Add(Enemy* enemy);
    // Forgets the enemy everywhere: the list, every touching set and its zone.
    void Remove(Enemy* enemy);
    const std::vector<Enemy*>& GetEnemies() const { return m_enemies; }
    bool Contains(const Enemy* enemy) const;

    // --- Broadcasts ------------------------------------------------------------------------------
    void ResetAllToIdle() override;
    void DragRagdolls(const engine::CCPoint& point) override;
    void StopRagdollDrags() override;

    // --- Zones -----------------------------------------------------------------------------------
    void AddZone(TileMap* owner, const engine::CCPoint& position, const engine::CCSize& size);
    // Each enemy gets the first zone holding it; one in none is forgotten and taken out of the level.
    void AssignZones(const std::vector<Enemy*>& enemies);
    void RemoveZonesOf(TileMap* owner);
    // The rectangle of the enemy's zone, or null.
    const engine::CCRect* GetZone(const Enemy* enemy) const;
    size_t GetZoneCount() const { return m_zones.size(); }

    // --- Geometry --------------------------------------------------------------------------------
    // From b's striking point to a's.
    static engine::CCPoint GetGap(CharacterBase* a, CharacterBase* b);
    // Their contact boxes (the boxes that keep characters apart) meet: the two reach each other
    // whatever their reach.
    static bool ArePressedTogether(CharacterBase* a, CharacterBase* b);
    bool IsInAttackRange(CharacterBase* attacker, CharacterBase* target, float range) override;
    bool IsAnyInRange(CharacterBase* target) override;
    CharacterBase* FindNearestAhead(CharacterBase* character, bool& inRange) override;
    Enemy* FindNearestEnemyAhead(CharacterBase* character, bool& inRange);
    // None for a target farther than ApproachRange (from striking point to striking point).
    std::optional<engine::CCPoint> FindAttackPosition(CharacterBase* target, Enemy* enemy, engine::CCPoint& direction);
    std::optional<engine::CCPoint> FindPatrolPosition(Enemy* enemy, const std::optional<engine::CCPoint>& current,
                                                      engine::CCPoint& direction);

    // --- What the hero asks of an enemy it was handed --------------------------------------------
    bool AllowsAirAttack(CharacterBase* enemy) override;
    bool StopsHero(CharacterBase* enemy) override;
    bool SkipsBlock(CharacterBase* enemy) override;
    bool IsBumpEnabled(CharacterBase* enemy) override;
    bool IsSolidToHero(CharacterBase* enemy) override;
    void Bump(CharacterBase* enemy, bool pushRight) override;

private:
    EnemyRegistry();
    // The character as one of the registered enemies, or null.
    Enemy* AsEnemy(CharacterBase* character) const;

    std::vector<Enemy*> m_enemies;                     // not owned
    // Each enemy holds the zone it was given: the patrol and attack queries read it every step.
    std::vector<std::unique_ptr<MovementZone>> m_zones;
};

}  // namespace game
