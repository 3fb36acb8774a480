#pragma once
// One row of the boss balance table: the enemy row it starts with (attack energy, kill rewards,
// hit points and damage by level), which boss it is, the distance the hero has to beat it in, and
// the values of the boss's own attacks by level (the ids are each boss's own).
#include <cstdint>
#include <map>

#include "Game/Enemies/EnemyDescriptor.h"

namespace game {

// A value by level: base + perLevel x level, raised to min, then cut to max (max wins over min).
struct BossAttackDamage {
    float base = 0.0f, perLevel = 0.0f, min = 0.0f, max = 0.0f;
    float At(int32_t level) const { return EnemyDescriptor::LevelValue(base, perLevel, min, max, level); }
};

struct BossDescriptor : EnemyDescriptor {
    static constexpr int32_t kBossKind = 14;  // past the enemy kinds: no enemy kill is counted

    int32_t bossType = 0;        // BossType
    int32_t distanceBudget = 0;  // run distance units
    std::map<int32_t, BossAttackDamage> attackDamage;

    // The attack's value at the level; 0 for an id the row does not hold.
    float AttackValue(int32_t id, int32_t level) const {
        auto it = attackDamage.find(id);
        return it != attackDamage.end() ? it->second.At(level) : 0.0f;
    }
};

}  // namespace game
