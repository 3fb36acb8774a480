/*
 * Derives a row's figures for a level: hit points are clamped first, then scaled into the rewards,
 * with a chieftain's raised by the first variant's hpFactor.
 */
#include "Game/Enemies/EnemyDescriptor.h"

namespace game {

float EnemyDescriptor::LevelValue(float base, float perLevel, float minimum, float maximum, int32_t level) {
    float v = base + perLevel * static_cast<float>(level);
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    return v;
}

float EnemyDescriptor::RewardFactor(bool chieftain) const {
    return chieftain && !chieftainVariants.empty() ? chieftainVariants.front().hpFactor : 1.0f;
}

// Truncates once, after all factors: an orc at level 3 has 105 hit points, so 5.25 pays 5, or 10
// for a chieftain.
int32_t EnemyDescriptor::GetCrystalReward(int32_t level, bool chieftain) const {
    return static_cast<int32_t>(RewardFactor(chieftain) * (crystalFactor * HitPoints(level)));
}

int32_t EnemyDescriptor::GetKillScore(int32_t level, bool chieftain) const {
    return static_cast<int32_t>(RewardFactor(chieftain) * (scoreFactor * HitPoints(level)));
}

int32_t EnemyDescriptor::GetKillExperience(int32_t level, bool chieftain) const {
    return static_cast<int32_t>(RewardFactor(chieftain) * (experienceFactor * HitPoints(level)));
}

}  // namespace game
