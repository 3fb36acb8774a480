/*
 * Keeps the hero's profile in seven collections of one cloud storage and caches the level and four
 * stats derived from them. Init loads the file, moves older records in and derives the cached
 * values; ApplyRunResult folds the finished run into inventory, bests, totals, kills and
 * experience, saves, and then reports to the outside services. The cached stats do not follow
 * their sources by themselves: after an upgrade count or the outfit changes, Recalculate or the
 * matching update must run, as Equip and OnSynchronized do.
 */
#include "Game/Progress/CharacterData.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/IntegerStat.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunContext.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Services/Analytics.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/LeaderboardService.h"
#include "Game/Settings/SecureSettings.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Utils/SafeCount.h"

namespace game {
namespace {

// The holder is built at first use and lives until the program ends, while the profile inside can
// be dropped and built again by the next Instance call.
std::unique_ptr<CharacterData>& Slot() {
    static std::unique_ptr<CharacterData> instance;
    return instance;
}

// WornStat sums over these slots and Reset restores them, so a new equipment slot has to be listed
// here to count in either.
constexpr EShopSubcategory kSlots[] = {SubcategoryHelmets, SubcategoryArmor, SubcategoryWeapons, SubcategoryBoots,
                                      SubcategoryGloves};

}  // namespace

CharacterData& CharacterData::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<CharacterData>();
    return *slot;
}

void CharacterData::DestroyInstance() { Slot().reset(); }

CharacterData::CharacterData() : m_storage("character.cloud") {
    // The storage owns the collections; the raw pointers kept here are valid as long as m_storage
    // is. They must be added before LoadLocal, which fills them from the file.
    m_character = m_storage.Add(std::make_unique<Info>("character"));
    m_outfit = m_storage.Add(std::make_unique<Outfit>("outfit"));
    m_enemy = m_storage.Add(std::make_unique<EnemyKills>("enemy"));
    m_chieftain = m_storage.Add(std::make_unique<EnemyKills>("chieftain"));
    m_boss = m_storage.Add(std::make_unique<BossKills>("boss"));
    m_max = m_storage.Add(std::make_unique<Statistics>("stats_max"));
    m_total = m_storage.Add(std::make_unique<Statistics>("stats_total"));
    // True asks for a decision when this device has unsent changes and the cloud document is
    // newer, instead of uploading over it.
    CloudController::Instance().AddSynchronizable(SyncCharacter, this, true);
    m_storage.LoadLocal();
}

// Serves both as the piece to wear in an empty slot and as the default handed to the outfit
// collection. An unknown slot gives ProductNone.
EProducts CharacterData::DefaultPiece(EShopSubcategory slot) {
    switch (slot) {
    case SubcategoryHelmets: return ProductDefaultHelmet;
    case SubcategoryArmor: return ProductDefaultArmor;
    case SubcategoryWeapons: return ProductDefaultWeapon;
    case SubcategoryBoots: return ProductDefaultBoots;
    case SubcategoryGloves: return ProductDefaultGloves;
    default: return ProductNone;
    }
}

void CharacterData::Init() {
    // Again after a reset: the copies kept of each collection are then the reset profile's.
    m_storage.LoadLocal();

    // Profile values an earlier version kept in the secure store.
    const std::pair<const char*, EShopSubcategory> legacyOutfit[] = {{"char_helmets", SubcategoryHelmets},
                                                                     {"char_armor", SubcategoryArmor},
                                                                     {"char_gloves", SubcategoryGloves},
                                                                     {"char_boots", SubcategoryBoots},
                                                                     {"char_weapon", SubcategoryWeapons}};
    // The value -1 means both absent and already taken. A stored "char_exp" of 1200 becomes the
    // experience once and is then overwritten with -1, so a later Init does not put 1200 back over
    // newer progress.
    for (const auto& [name, slot] : legacyOutfit) {
        const int32_t value = SecureSettings::GetInt(name, -1);
        if (value == -1) continue;
        m_outfit->Set(slot, static_cast<EProducts>(value), DefaultPiece(slot));
        SecureSettings::SetInt(name, -1);
    }
    const std::pair<const char*, CharacterInfo> legacyInfo[] = {{"char_exp", CharacterExperience},
                                                                {"char_quest_level", CharacterQuestLevel}};
    for (const auto& [name, key] : legacyInfo) {
        const int32_t value = SecureSettings::GetInt(name, -1);
        if (value == -1) continue;
        m_character->Set(key, value, 0);
        SecureSettings::SetInt(name, -1);
    }

    // Statistics records of an earlier version: maxima first (they stay), then totals (retired).
    auto maxOf = [](const std::string& name, int32_t& out) {
        // A missing record returns false, and the caller then leaves the best value from the
        // loaded file as it is.
        if (!IntegerStat::Exists(name)) return false;
        IntegerStat stat(name);
        stat.Load();
        out = stat.Max();
        return true;
    };
    auto takeTotal = [](const std::string& name, int32_t& out) {
        if (!IntegerStat::Exists(name)) return false;
        IntegerStat stat(name);
        stat.Load();
        // The total has to be read before the record is retired on the next line.
        out = stat.Total();
        IntegerStat::Retire(name);
        return true;
    };
    const std::pair<const char*, CharacterStatistic> maxima[] = {
        {"distance", StatisticDistance}, {"crystals", StatisticCrystals}, {"bonuses", StatisticBonuses}, {"score", StatisticScore}};
    for (const auto& [name, key] : maxima) {
        int32_t v = 0;
        if (maxOf(name, v)) m_max->Set(key, v, 0);
    }
    const std::pair<const char*, CharacterStatistic> totals[] = {{"score", StatisticScore},
                                                                 {"games", StatisticGames},
                                                                 {"distance", StatisticDistance},
                                                                 {"crystals", StatisticCrystals},
                                                                 {"bonuses", StatisticBonuses}};
    for (const auto& [name, key] : totals) {
        int32_t v = 0;
        if (takeTotal(name, v)) m_total->Set(key, v, 0);
    }
    // Thirteen enemy kinds, 0 to 12, the same range ApplyRunResult walks. Kind 3 is read from
    // "enemy_type3" and "enemy_chieftain_type3".
    for (int32_t k = 0; k <= 12; ++k) {
        int32_t v = 0;
        if (takeTotal("enemy_type" + StringUtils::IntToString(k), v)) m_enemy->Set(static_cast<EnemyType>(k), v, 0);
        if (takeTotal("enemy_chieftain_type" + StringUtils::IntToString(k), v))
            m_chieftain->Set(static_cast<EnemyType>(k), v, 0);
    }
    for (int32_t b = 0; b <= 3; ++b) {
        int32_t v = 0;
        if (takeTotal("boss_type" + StringUtils::IntToString(b), v)) m_boss->Set(static_cast<BossType>(b), v, 0);
    }

    // Everything from here on reads the collections, so it has to follow the migration: the level
    // comes from the experience, and the quest tier and best distance choose the quests below.
    Recalculate();
    GameQuests::Instance().FillSlots(GetQuestTier(), GetBestDistance(), QuestInvalid);
    GameQuests::Instance().GetStorage()->SaveLocal(false);
    // Writes the migrated values to the profile's own file, since their old places have been
    // cleared or retired by now.
    m_storage.SaveLocal(false);
}

void CharacterData::Reset() {
    for (EShopSubcategory slot : kSlots) m_outfit->Set(slot, DefaultPiece(slot), DefaultPiece(slot));
    m_character->Set(CharacterExperience, 0, 0);
    m_character->Set(CharacterQuestLevel, 0, 0);
    m_total->Clear();
    m_max->Clear();
    m_enemy->Clear();
    m_chieftain->Clear();
    m_boss->Clear();
    // The cleared profile must be saved before Init, because Init starts by loading the file and
    // would bring the old progress back.
    m_storage.SaveLocal(false);
    Init();
}

EProducts CharacterData::GetWorn(EShopSubcategory slot) const { return m_outfit->Get(slot, DefaultPiece(slot)); }

// An empty slot counts with its default piece's stat, because GetWorn falls back to that piece.
int32_t CharacterData::WornStat(int32_t stat) const {
    int32_t sum = 0;
    for (EShopSubcategory slot : kSlots) sum += EquipmentCatalogue::Instance()[GetWorn(slot)].GetStat(stat);
    return sum;
}

// 400 base, 80 per upgrade, plus the outfit: 3 upgrades and worn pieces worth 50 give 400 + 240 +
// 50 = 690. The saturating steps keep a huge upgrade count from wrapping to a negative health.
void CharacterData::UpdateHealth() {
    m_health = SaturatingAdd(SaturatingAdd(400, SaturatingMul(80, Inventory::Instance().GetCount(ProductUpgradeHealth))),
                             WornStat(StatHealth));
}
// 30 base and 10 per upgrade: 4 upgrades and 15 from the outfit give 85.
void CharacterData::UpdateDamage() {
    m_damage = SaturatingAdd(SaturatingAdd(30, SaturatingMul(10, Inventory::Instance().GetCount(ProductUpgradeDamage))),
                             WornStat(StatDamage));
}
// One point per upgrade on a base of 10, so no multiplication is needed; agility below follows the
// same rule.
void CharacterData::UpdateStamina() {
    m_stamina = SaturatingAdd(SaturatingAdd(10, Inventory::Instance().GetCount(ProductUpgradeStamina)), WornStat(StatStamina));
}
void CharacterData::UpdateAgility() {
    m_agility = SaturatingAdd(SaturatingAdd(10, Inventory::Instance().GetCount(ProductUpgradeAgility)), WornStat(StatAgility));
}

// The level must be set before the experience at which it ends. m_levelUp is left alone, so a
// level that arrives through synchronisation or loading is not announced as a level-up.
void CharacterData::Recalculate() {
    UpdateHealth();
    UpdateDamage();
    UpdateStamina();
    UpdateAgility();
    m_level = GetLevelForExperience(GetExperience());
    m_nextLevelExperience = LevelEnd(m_level);
}

// Each level is 500 points longer than the one before, from level 2 on: levels 1, 2, 3 and 4 end
// at 500, 1000, 2000 and 3500. The sum is built in the same float steps as in
// GetLevelForExperience, so the two agree on the borders; change them together.
int32_t CharacterData::LevelEnd(int32_t level) {
    float sum = 500.f;
    for (int32_t i = 1; i < level; ++i) sum += 500.f * static_cast<float>(i);
    return static_cast<int32_t>(sum);
}

// The end of a level already belongs to the next one: 1999 gives level 3, 2000 gives level 4. A
// negative experience is below the first end and gives level 1.
int32_t CharacterData::GetLevelForExperience(int32_t experience) {
    if (experience == 0) return 1;
    float end = 500.f;
    for (int32_t level = 1; level <= kMaxLevel; ++level) {
        // Whole numbers: past 2^24 a float no longer tells a level's last point from its end.
        if (experience < static_cast<int32_t>(end)) return level;
        end += 500.f * static_cast<float>(level);
    }
    // Beyond the table the hero stays at its last level instead of falling back to the first.
    return kMaxLevel;
}

int32_t CharacterData::GetExperience() const { return m_character->Get(CharacterExperience, 0); }
int32_t CharacterData::GetQuestLevel() const { return m_character->Get(CharacterQuestLevel, 0); }
// Ten quest levels make a tier, capped at 10: level 37 is tier 3, and level 100 and above stay at
// tier 10.
int32_t CharacterData::GetQuestTier() const { return std::min(GetQuestLevel() / 10, 10); }
int32_t CharacterData::GetLastSurvivalZone() const { return m_character->Get(CharacterLastSurvivalZone, 1); }
void CharacterData::SetLastSurvivalZone(int32_t zone) {
    m_character->Set(CharacterLastSurvivalZone, zone, 1);
    m_storage.SaveLocal(false);
}

// Percent of the current level, from the cached level and its end, so both must be up to date. At
// level 3, which runs from 1000 to 2000, an experience of 1500 gives 50.
float CharacterData::GetLevelProgress() const {
    const float experience = static_cast<float>(GetExperience());
    const float next = static_cast<float>(m_nextLevelExperience);
    // Level 1 starts at zero and needs its own case: LevelEnd(0) is 500, the same as LevelEnd(1),
    // and the general formula would divide by zero.
    if (m_level == 1) return experience / next * 100.f;
    const float previous = static_cast<float>(LevelEnd(m_level - 1));
    return (experience - previous) / (next - previous) * 100.f;
}

void CharacterData::Equip(EShopSubcategory slot, EProducts product) {
    const EProducts piece = product == ProductNone ? DefaultPiece(slot) : product;
    m_outfit->Set(slot, piece, DefaultPiece(slot));
    m_storage.SaveLocal(false);
    // The new piece can change any of the four stats, so they are all derived again.
    Recalculate();
}

bool CharacterData::IsEquippedOrDefault(EProducts product) const {
    for (EShopSubcategory slot : kSlots)
        if (m_outfit->Contains(slot) && m_outfit->Get(slot, ProductNone) == product) return true;
    // A default piece counts even while something else is worn in its slot. The test takes every
    // product numbered from the default helmet to the default weapon, so it depends on the order
    // of the enum.
    return product >= ProductDefaultHelmet && product <= ProductDefaultWeapon;
}

// What the stat would gain if the product replaced the worn piece: 30 against a worn 20 gives 10,
// and a weaker product gives a negative number.
int32_t CharacterData::GetStatBonus(int32_t stat, EProducts product) const {
    if (product == ProductNone) return 0;
    const EquipmentInfo& info = EquipmentCatalogue::Instance()[product];
    // The catalogue keeps a product's slot among its stats, so the caller need not name it.
    const auto slot = static_cast<EShopSubcategory>(info.GetStat(StatSlot));
    // Looks at the stored piece, not at GetWorn: a slot with nothing stored counts as zero here,
    // not as its default piece.
    if (!m_outfit->Contains(slot)) return info.GetStat(stat);
    const EProducts worn = m_outfit->Get(slot, ProductNone);
    if (worn == ProductNone) return info.GetStat(stat);
    return info.GetStat(stat) - EquipmentCatalogue::Instance()[worn].GetStat(stat);
}

void CharacterData::AddTo(EnemyKills& collection, EnemyType kind, int32_t amount) {
    collection.Set(kind, SaturatingAdd(collection.Get(kind, 0), amount), 0);
}

// Call once per finished run, while RunStatistics still holds it: a second call would add the
// crystals, totals, kills and experience again.
void CharacterData::ApplyRunResult() {
    RunStatistics& run = RunStatistics::Instance();
    const int32_t crystals = run.GetCrystals();
    const auto score = static_cast<int32_t>(run.GetScore());
    const float distance = run.GetTotalDistance();
    const int32_t bonuses = run.GetBonusCount();

    Inventory::Instance().Add(ProductCrystals, crystals);

    if (crystals > m_max->Get(StatisticCrystals, 0)) m_max->Set(StatisticCrystals, crystals, 0);
    if (score > m_max->Get(StatisticScore, 0)) m_max->Set(StatisticScore, score, 0);
    // The best is stored as a whole number and the run's distance has fractions, so they are
    // compared as floats and converted only for storing.
    if (static_cast<float>(m_max->Get(StatisticDistance, 0)) < distance)
        m_max->Set(StatisticDistance, SaturateToInt32(distance), 0);
    if (bonuses > m_max->Get(StatisticBonuses, 0)) m_max->Set(StatisticBonuses, bonuses, 0);

    // Totals read from the save: sums saturate.
    auto addToTotal = [this](CharacterStatistic key, int32_t amount) {
        m_total->Set(key, SaturatingAdd(m_total->Get(key, 0), amount), 0);
    };
    addToTotal(StatisticCrystals, crystals);
    addToTotal(StatisticScore, score);
    // Added as floats, so the run's fraction takes part in the sum; the conversion back saturates
    // like the integer totals.
    m_total->Set(StatisticDistance, SaturateToInt32(static_cast<float>(m_total->Get(StatisticDistance, 0)) + distance), 0);
    addToTotal(StatisticBonuses, bonuses);
    addToTotal(StatisticGames, 1);

    for (int32_t k = 0; k <= 12; ++k) {
        const auto kind = static_cast<EnemyType>(k);
        AddTo(*m_enemy, kind, run.GetKillCount(kind));
        AddTo(*m_chieftain, kind, run.GetChieftainKillCount(kind));
    }
    for (int32_t b = 0; b <= 3; ++b) {
        const auto kind = static_cast<BossType>(b);
        m_boss->Set(kind, SaturatingAdd(m_boss->Get(kind, 0), run.GetBossKillCount(kind)), 0);
    }
    m_character->Set(CharacterExperience, SaturatingAdd(GetExperience(), run.GetExperience()), 0);
    // m_level still holds the level before the run. From 900 points (level 2), a gain of 200 makes
    // 1100, which is level 3: the flag is raised and the next end becomes 2000. The flag then
    // stays until ClearLevelUp.
    const int32_t level = GetLevelForExperience(GetExperience());
    if (level != m_level) {
        if (level > m_level) m_levelUp = true;
        m_level = level;
        m_nextLevelExperience = LevelEnd(level);
    }

    // Saved before the leaderboard, analytics and Facebook calls, so the progress does not wait on
    // outside services.
    m_storage.SaveLocal(false);
    GameQuests::Instance().GetStorage()->SaveLocal(false);
    LeaderboardService::Instance().SubmitScore(GetBestScore());

    const IRunContext* context = IRunContext::Instance();
    const bool survival = context && context->IsSurvival();
    if (!survival) {
        // Without a run context the run counts as adventure level 0.
        const int32_t index = context ? context->GetAdventureLevelIndex() : 0;
        LevelProgress record;
        run.BuildLevelProgress(record);
        GameProgress::Instance().SetLevelResult(index, record);
        const LevelProgress& result = run.GetLevelResult();
        int32_t bonus = 0;
        for (const auto& [key, value] : result.bonuses) bonus += value;
        int goals = 0;
        // Counts the lowest three bits of the flags, one per goal: binary 101 gives 2 goals.
        for (uint32_t bit = 0; bit < 3; ++bit) goals += (result.resultFlags >> bit) & 1u;
        Analytics::Instance().OnStageFinished(index, run.GetExperience(), static_cast<int32_t>(run.GetDistance()), crystals,
                                              score + bonus, goals);
    } else if (!run.IsTutorial()) {
        // Survival sends the run's total distance, the adventure branch GetDistance. A survival
        // tutorial sends neither report.
        Analytics::Instance().OnSurvivalFinished(run.GetExperience(), static_cast<int32_t>(distance), crystals, score,
                                                 run.GetBossKillTotal());
    }

    // Not forced, so the controller's minimum interval and its check for unsent changes still
    // apply.
    if (FacebookFriends::Refresh(true)) CloudController::Instance().SynchronizeAll(false);
}

}  // namespace game
