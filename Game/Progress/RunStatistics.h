#pragma once
// The record of the run being played. Every gameplay event that feeds it also pushes the matching
// survival-quest progress, achievement counters, level goals, sounds and HUD gains at once. Read at
// the run's end by the end-of-run menus and the character data.
#include <cstdint>
#include <map>
#include <memory>

#include "Game/Foundation/GameEnums.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/LevelProgress.h"

namespace game {

class GameAchievements;
class GameQuests;

class RunStatistics {
public:
    using KillMap = std::map<int32_t, std::map<int32_t, int32_t>>;  // kind -> level -> count
    static constexpr int32_t kNearDeathOwner = 5214;  // owner key of the near-death warning sound
    static constexpr int32_t kMaxResurrections = 10;

    static RunStatistics& Instance();
    static void DestroyInstance();

    // ---- run set-up ----
    void Reset(bool tutorial);
    // The next zone of a survival run that keeps its statistics: the distance becomes the base.
    float CarryOverDistance();
    void RefreshCharacterStats();
    void RefreshHealth();
    // Level bookkeeping by the enemies and crystals of the level.
    void CountLevelEnemy() { ++m_levelEnemies; }
    void CountLevelCrystals(int32_t worth) { m_levelCrystals += worth; }

    // ---- feeds ----
    void SetDistance(float heroPosition);  // points
    void AddCrystals(int32_t amount, bool popup, bool raw, bool picked);
    void OnBonusPicked();
    void AddBonusScore(int32_t value) { m_bonusScore += value; }
    void OnEnemyKilled(EnemyType kind, int32_t level, bool chieftain);
    void OnBossKilled(BossType kind, int32_t level);
    void TakeDamage(int32_t amount);
    int32_t Heal(int32_t amount);
    void OnBlock();
    void SetImmortal(bool immortal) { m_immortal = immortal; }
    bool IsImmortal() const { return m_immortal; }
    void RegenerateStamina(float dt);
    void SetDead() { m_health = 0; }
    void AddLevelTime(float dt);
    void UpdateScore(bool notify);
    void BreakLevelGoal(int32_t goalKind);

    // ---- revive ----
    bool CanResurrect() const;
    int32_t GetResurrectionCost() const;
    void Resurrect();

    // ---- getters ----
    int32_t GetHealth() const { return m_health; }
    uint32_t GetDamage() const { return m_damage; }
    float GetStamina() const { return m_stamina; }
    int32_t GetCrystals() const { return m_crystals; }
    int32_t GetPickedCrystals() const { return m_pickedCrystals; }
    int32_t GetBonusCount() const { return m_bonusCount; }
    float GetDistance() const { return m_distance; }
    float GetTotalDistance() const { return m_distance + m_distanceBase; }
    bool IsDead() const { return m_health <= 0; }
    uint32_t GetScore() const;
    int32_t GetExperience() const;
    int32_t GetKillScore() const;
    int32_t GetKillExperience() const;
    int32_t GetKillCount(EnemyType kind) const { return Sum(m_kills, kind); }
    int32_t GetChieftainKillCount(EnemyType kind) const { return Sum(m_chieftainKills, kind); }
    int32_t GetBossKillCount(BossType kind) const { return Sum(m_bossKills, kind); }
    int32_t GetBossKillTotal() const;
    int32_t GetTotalKills() const;
    int32_t GetResurrections() const { return m_resurrections; }
    // Whether the run was started as the survival tutorial.
    bool IsTutorial() const { return m_tutorial; }
    LevelProgress& GetLevelResult();
    static float ToDistanceUnits(float points) { return points / 100.f; }

    // ---- level result ----
    void EvaluateLevelGoals(bool final);
    void BuildLevelProgress(LevelProgress& out);

private:
    static int32_t Sum(const KillMap& map, int32_t kind);
    int32_t KillSum(bool experience) const;
    // The score and experience of the kills, summed again only when a kill is counted, the kills
    // are cleared or another context is installed (the score is read every step).
    struct KillSums {
        uint64_t kills = 0;
        uint64_t context = 0;
        int32_t score = 0, experience = 0;
        bool valid = false;
    };
    const KillSums& CurrentKillSums() const;
    // The step's score update, with the quests and achievements the distance update already holds.
    void UpdateScore(bool notify, GameQuests& quests, GameAchievements& achievements);
    void QuestAdd(int32_t quest, float amount);
    void QuestSet(int32_t quest, float value);
    void QuestFail(int32_t quest);
    // The current adventure level's record, or null when the catalogue does not know the index.
    const LevelRecord* CurrentLevel() const;

    // What the hero's step reads (the distance and the score it feeds, the kill sums behind the
    // score, immortality) shares one line.
    alignas(64) float m_distance = 0.f;
    float m_distanceBase = 0.f;
    float m_distanceMark = 0.f;
    uint32_t m_lastScore = 0;
    int32_t m_bonusScore = 0;
    bool m_immortal = false;
    uint64_t m_killChanges = 0;  // moves with every change of the three maps
    mutable KillSums m_killSums;
    int32_t m_health = 0;
    uint32_t m_damage = 0;
    int32_t m_crystals = 0;
    int32_t m_pickedCrystals = 0;
    int32_t m_bonusCount = 0;
    float m_stamina = 0.f;
    int32_t m_levelCrystals = 0;
    int32_t m_levelEnemies = 0;
    KillMap m_kills;
    KillMap m_chieftainKills;
    KillMap m_bossKills;
    int32_t m_resurrections = 0;
    bool m_tutorial = false;
    std::unique_ptr<LevelProgress> m_levelProgress;
};

}  // namespace game
