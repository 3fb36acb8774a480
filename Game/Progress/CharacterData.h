#pragma once
// The hero's lasting profile: experience and level, the equipped outfit, kills, and the best and
// total results of all runs. Turns a finished run into progress and derives the hero's health,
// damage, agility and stamina from the upgrades and the outfit. Kept in "character.cloud" and
// synchronised with the "character" document.
#include <cstdint>
#include <memory>

#include "Game/Foundation/GameEnums.h"
#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Progress/ISynchronizable.h"
#include "Game/Foundation/ShopTypes.h"

namespace game {

enum CharacterInfo : int32_t {
    CharacterExperience = 1,
    CharacterQuestLevel = 2,
    CharacterLastSurvivalZone = 3,  // LevelType of the last survival run (default 1)
};

enum CharacterStatistic : int32_t {
    StatisticDistance = 0,
    StatisticGames = 1,  // totals only
    StatisticScore = 2,
    StatisticCrystals = 3,
    StatisticBonuses = 4,
};

class CharacterData : public ISynchronizable {
public:
    using Info = CloudCollection<CharacterInfo, int32_t, IntegerConvertor<CharacterInfo, 1, 0>>;
    using Outfit = CloudCollection<EShopSubcategory, EProducts, OutfitConvertor>;
    using EnemyKills = CloudCollection<EnemyType, int32_t, IntegerConvertor<EnemyType, -1, 0>>;
    using BossKills = CloudCollection<BossType, int32_t, IntegerConvertor<BossType, -1, 0>>;
    using Statistics = CloudCollection<CharacterStatistic, int32_t, IntegerConvertor<CharacterStatistic, 5, 0>>;
    static constexpr int32_t kMaxLevel = 1000;

    static CharacterData& Instance();
    static void DestroyInstance();

    // Builds the collections, registers for synchronisation and loads the file.
    CharacterData();

    // Migrates what an earlier version kept in the secure store, computes the derived values and
    // fills the quests' free slots.
    void Init();
    // The loading screen's hook after the first step of a load that asks for it; nothing to do.
    void OnLoaderStep() {}
    void Reset();
    // Turns the finished run (RunStatistics) into progress.
    void ApplyRunResult();

    void Recalculate();
    void UpdateHealth();
    void UpdateDamage();
    void UpdateAgility();
    void UpdateStamina();

    // Product -1: the slot's default piece. Does not check ownership.
    void Equip(EShopSubcategory slot, EProducts product);
    const Outfit& GetOutfit() const { return *m_outfit; }
    // The product worn in the slot (its default piece when none is stored).
    EProducts GetWorn(EShopSubcategory slot) const;
    bool IsEquippedOrDefault(EProducts product) const;
    static EProducts DefaultPiece(EShopSubcategory slot);

    int32_t GetHealth() const { return m_health; }
    int32_t GetDamage() const { return m_damage; }
    int32_t GetAgility() const { return m_agility; }
    int32_t GetStamina() const { return m_stamina; }
    int32_t GetLevel() const { return m_level; }
    // Set when a run's experience took the hero to a higher level; every level's start clears it.
    bool IsLevelUp() const { return m_levelUp; }
    void ClearLevelUp() { m_levelUp = false; }
    int32_t GetNextLevelExperience() const { return m_nextLevelExperience; }
    int32_t GetExperience() const;
    static int32_t GetLevelForExperience(int32_t experience);
    // Experience at which level L ends (a single-precision running sum).
    static int32_t LevelEnd(int32_t level);
    float GetLevelProgress() const;
    int32_t GetQuestLevel() const;
    int32_t GetQuestTier() const;
    int32_t GetLastSurvivalZone() const;
    void SetLastSurvivalZone(int32_t zone);

    int32_t GetStatBonus(int32_t stat, EProducts product) const;
    int32_t GetHealthBonus(EProducts product) const { return GetStatBonus(StatHealth, product); }
    int32_t GetDamageBonus(EProducts product) const { return GetStatBonus(StatDamage, product); }
    int32_t GetAgilityBonus(EProducts product) const { return GetStatBonus(StatAgility, product); }

    int32_t GetBestScore() const { return m_max->Get(StatisticScore, 0); }
    int32_t GetBestDistance() const { return m_max->Get(StatisticDistance, 0); }
    int32_t GetBestCrystals() const { return m_max->Get(StatisticCrystals, 0); }
    int32_t GetBestBonuses() const { return m_max->Get(StatisticBonuses, 0); }
    int32_t GetTotalScore() const { return m_total->Get(StatisticScore, 0); }
    int32_t GetTotalDistance() const { return m_total->Get(StatisticDistance, 0); }
    int32_t GetTotalCrystals() const { return m_total->Get(StatisticCrystals, 0); }
    int32_t GetTotalBonuses() const { return m_total->Get(StatisticBonuses, 0); }
    int32_t GetGames() const { return m_total->Get(StatisticGames, 0); }
    int32_t GetEnemyKills(EnemyType kind) const { return m_enemy->Get(kind, 0); }
    int32_t GetChieftainKills(EnemyType kind) const { return m_chieftain->Get(kind, 0); }
    int32_t GetBossKills(BossType kind) const { return m_boss->Get(kind, 0); }

    void SetPreviewProduct(EProducts product) { m_preview = product; }
    void ClearPreviewProduct() { m_preview = ProductNone; }
    bool IsPreviewProduct(EProducts product) const { return m_preview == product; }
    EProducts GetPreviewProduct() const { return m_preview; }

    CloudStorage* GetStorage() override { return &m_storage; }
    void OnCloudData(const Json::Value& document) override { m_storage.ReplaceFrom(document); }
    void OnSynchronized() override { Recalculate(); }

private:
    int32_t WornStat(int32_t stat) const;
    void AddTo(EnemyKills& collection, EnemyType kind, int32_t amount);

    CloudStorage m_storage;
    Info* m_character;
    Outfit* m_outfit;
    EnemyKills* m_enemy;
    EnemyKills* m_chieftain;
    BossKills* m_boss;
    Statistics* m_max;
    Statistics* m_total;
    int32_t m_level = 1;
    bool m_levelUp = false;
    int32_t m_nextLevelExperience = 500;
    int32_t m_health = 0;
    int32_t m_damage = 0;
    int32_t m_stamina = 0;
    int32_t m_agility = 0;
    EProducts m_preview = ProductNone;
};

}  // namespace game
