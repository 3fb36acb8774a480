#pragma once
// One row of the enemy balance table: attack energy, kill rewards and their progress links, hit
// points and damage by enemy level, and the chieftain variants.
#include <cstdint>
#include <vector>

namespace game {

struct ChieftainVariant {
    int32_t id = 0;             // above 0 marks a chieftain
    float damageFactor = 1.0f;
    float hpFactor = 1.0f;      // hit points and kill rewards
};

struct EnemyDescriptor {
    int32_t kind = 0;  // EnemyType
    float energyMax = 1.0f;
    float energyNeeded = 0.0f;
    float energyRegen = 1.0f;  // per whole second
    float experienceFactor = 0.5f;
    float scoreFactor = 0.5f;
    float crystalFactor = 0.05f;
    int32_t killAchievementId = 0;
    int32_t killQuestId = 0;
    float hpBase = 0.0f, hpPerLevel = 0.0f, hpMin = 0.0f, hpMax = 0.0f;
    float damageBase = 0.0f, damagePerLevel = 0.0f, damageMin = 0.0f, damageMax = 0.0f;
    std::vector<ChieftainVariant> chieftainVariants;

    // base + perLevel x level, raised to the minimum, then cut to the maximum.
    static float LevelValue(float base, float perLevel, float minimum, float maximum, int32_t level);
    float HitPoints(int32_t level) const { return LevelValue(hpBase, hpPerLevel, hpMin, hpMax, level); }
    float Damage(int32_t level) const { return LevelValue(damageBase, damagePerLevel, damageMin, damageMax, level); }

    int32_t GetCrystalReward(int32_t level, bool chieftain) const;
    int32_t GetKillScore(int32_t level, bool chieftain) const;
    int32_t GetKillExperience(int32_t level, bool chieftain) const;

private:
    float RewardFactor(bool chieftain) const;
};

}  // namespace game
