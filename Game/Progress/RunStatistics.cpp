/*
 * Keeps the record of one run and passes each change on to quests, achievements, the HUD and
 * sounds. Reset begins a run; position updates, kills, pickups, damage and time then change the
 * record. The score is recomputed from distance, kills and bonus score each time, and the
 * difference from the last one is what gets reported. Broken level goals are flagged as they
 * happen, judged by EvaluateLevelGoals and merged with the stored record by BuildLevelProgress.
 */
#include "Game/Progress/RunStatistics.h"

#include <algorithm>
#include <cmath>

#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunContext.h"
#include "Game/Services/Analytics.h"

namespace game {
namespace {

// The holder outlives the record, so DestroyInstance can empty it and the next Instance call
// builds a new one.
std::unique_ptr<RunStatistics>& Slot() {
    static std::unique_ptr<RunStatistics> instance;
    return instance;
}

// What a run sees when no level installed its context: nothing happens outside the record.
class NoRunContext final : public IRunContext {
public:
    void QueueHudCrystals(int32_t) override {}
    void QueueHudScore(int32_t) override {}
    void PlayEffect(const char*) override {}
    void PlayOwnedEffect(int32_t, const char*) override {}
    void StopOwnedEffect(int32_t, const char*) override {}
    bool IsSurvival() const override { return false; }
    bool IsBossEscaped() const override { return false; }
    // Index 0 is a real catalogue entry, so without a level CurrentLevel returns the first
    // adventure level.
    int32_t GetAdventureLevelIndex() const override { return 0; }
    void StandUpHero() override {}
    void ClearHeroControls() override {}
    // Zero hit point limits and factors make every kill worth 0 score, experience and crystals.
    KillValues GetEnemyValues(EnemyType) const override { return {}; }
    KillValues GetBossValues(BossType) const override { return {}; }
};

// Looked up at each call because the level may install or remove its context at any time, and the
// pointer is not owned.
IRunContext& Context() {
    static NoRunContext none;
    IRunContext* installed = IRunContext::Instance();
    return installed ? *installed : none;
}

// Achievement counter kinds fed here.
constexpr int kDistanceKind = 1;
constexpr int kScoreKind = 2;
constexpr int kAllKillsKind = 10;
constexpr int kBossKind = 11;

// Level-goal kinds this record breaks.
constexpr int32_t kGoalNoBlock = 3;
constexpr int32_t kGoalNoKill = 4;
constexpr int32_t kGoalNoCrystals = 5;

// The mask must name the same kinds as the loop in SetDistance. A kind missing here would get no
// distance when it is the only one tracked.
constexpr std::uint64_t kRunDistanceQuests =
    GameQuests::KindBit(QuestRunDistance) | GameQuests::KindBit(QuestRunDistanceNoBlock) |
    GameQuests::KindBit(QuestRunDistanceNoCrystal) | GameQuests::KindBit(QuestRunDistanceNoHit) |
    GameQuests::KindBit(QuestRunDistanceNoKill);

// Bits of resultFlags; EvaluateLevelGoals sets them and BuildLevelProgress reads them.
constexpr uint32_t kFinished = 1, kInTime = 2, kGoalReached = 4;
// Bits of failureFlags. kDeath covers the other two, so a death also counts as time passed and
// goal broken.
constexpr uint32_t kTimePassed = 2, kGoalBroken = 4, kDeath = 7;

// The fraction is dropped per kill, before any multiplication by a count: factor 0.25 at 50 hit
// points gives 12, so three such kills make 36, not 37.
int32_t KillValue(const KillValues& v, float factor, int32_t level, bool chieftain) {
    const float variant = chieftain ? v.chieftainRewardFactor : 1.f;
    return static_cast<int32_t>(variant * factor * v.HitPoints(level));
}

}  // namespace

RunStatistics& RunStatistics::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RunStatistics>();
    return *slot;
}

void RunStatistics::DestroyInstance() { Slot().reset(); }

void RunStatistics::QuestAdd(int32_t quest, float amount) { GameQuests::Instance().Add(static_cast<QuestID>(quest), amount); }
void RunStatistics::QuestSet(int32_t quest, float value) { GameQuests::Instance().Set(static_cast<QuestID>(quest), value); }
void RunStatistics::QuestFail(int32_t quest) { GameQuests::Instance().SetFailed(static_cast<QuestID>(quest)); }

// Returns null for an index outside the catalogue. FindLevel is asked first because GetLevel would
// throw.
const LevelRecord* RunStatistics::CurrentLevel() const {
    int32_t world = 0, number = 0;
    const int32_t index = Context().GetAdventureLevelIndex();
    if (!LevelCatalogue::Instance().FindLevel(index, world, number)) return nullptr;
    return &LevelCatalogue::Instance().GetLevel(index);
}

void RunStatistics::Reset(bool tutorial) {
    RefreshCharacterStats();
    m_crystals = m_bonusCount = m_resurrections = m_bonusScore = 0;
    m_distance = m_distanceBase = m_distanceMark = 0.f;
    m_lastScore = 0;
    m_levelCrystals = m_levelEnemies = m_pickedCrystals = 0;
    m_kills.clear();
    m_chieftainKills.clear();
    m_bossKills.clear();
    // Clearing the maps is a change too; without this step the cached sums of the previous run
    // would still count as current.
    ++m_killChanges;
    m_levelProgress = std::make_unique<LevelProgress>();
    m_tutorial = tutorial;
    const int32_t level = CharacterData::Instance().GetLevel();
    // A survival tutorial reports no start, while an adventure level reports one whether or not it
    // is a tutorial.
    if (!Context().IsSurvival()) Analytics::Instance().OnStageStarted(Context().GetAdventureLevelIndex(), level);
    else if (!tutorial) Analytics::Instance().OnSurvivalStarted(level);
}

// Moves the distance so far into the base, so that positions can start again from zero: base 300
// and distance 120 return 420. SetDistance overwrites m_distance, so later positions must be
// measured from the new origin.
float RunStatistics::CarryOverDistance() {
    m_distanceBase += m_distance;
    m_distance = 0.f;
    return m_distanceBase;
}

// Takes the character's full values, so a call in the middle of a run also refills health and
// stamina.
void RunStatistics::RefreshCharacterStats() {
    const CharacterData& c = CharacterData::Instance();
    m_health = c.GetHealth();
    m_damage = static_cast<uint32_t>(c.GetDamage());
    m_stamina = static_cast<float>(c.GetStamina());
}

void RunStatistics::RefreshHealth() { m_health = CharacterData::Instance().GetHealth(); }

void RunStatistics::SetDistance(float heroPosition) {
    m_distance = heroPosition / 100.f;
    const float total = GetTotalDistance();
    GameQuests& quests = GameQuests::Instance();
    // Passes on whole units and moves the mark by the same amount, so nothing is counted twice.
    // With the mark at 10, a total of 12.6 adds 3 and moves the mark to 13; a total of 13.4 then
    // adds nothing. Moving backwards adds nothing either.
    const long whole = std::lroundf(total - m_distanceMark);
    if (whole >= 1) {
        m_distanceMark += static_cast<float>(whole);
        quests.Add(QuestTotalDistance, static_cast<float>(whole));
    }
    GameAchievements& achievements = GameAchievements::Instance();
    achievements.SetProgressByKind(kDistanceKind, static_cast<float>(std::lroundf(total)));
    if (quests.TracksAny(kRunDistanceQuests)) {
        for (QuestID quest : {QuestRunDistance, QuestRunDistanceNoBlock, QuestRunDistanceNoCrystal, QuestRunDistanceNoHit,
                              QuestRunDistanceNoKill})
            quests.Set(quest, total);
    }
    // Distance changes the score without a HUD animation, which would otherwise be queued at each
    // position update.
    UpdateScore(false, quests, achievements);
}

// Adds up count times value over every kind and level, with the score or the experience factor.
// Chieftains have their own map because their reward is multiplied by the kind's chieftain factor.
int32_t RunStatistics::KillSum(bool experience) const {
    const IRunContext& ctx = Context();
    int32_t sum = 0;
    auto add = [&](const KillMap& map, bool chieftain, bool boss) {
        for (const auto& [kind, levels] : map) {
            const KillValues v = boss ? ctx.GetBossValues(static_cast<BossType>(kind))
                                      : ctx.GetEnemyValues(static_cast<EnemyType>(kind));
            const float factor = experience ? v.experienceFactor : v.scoreFactor;
            for (const auto& [level, count] : levels) sum += count * KillValue(v, factor, level, chieftain);
        }
    };
    add(m_kills, false, false);
    add(m_chieftainKills, true, false);
    add(m_bossKills, false, true);
    return sum;
}

// SetDistance needs the kill score at each update, so the sums are kept until a kill or a newly
// installed context makes them stale. Code that edits a kill map must also increase m_killChanges,
// or the old sums stay in use.
const RunStatistics::KillSums& RunStatistics::CurrentKillSums() const {
    KillSums& sums = m_killSums;
    const uint64_t context = IRunContext::Generation();
    if (!sums.valid || sums.kills != m_killChanges || sums.context != context) {
        sums.score = KillSum(false);
        sums.experience = KillSum(true);
        sums.kills = m_killChanges;
        sums.context = context;
        sums.valid = true;
    }
    return sums;
}

int32_t RunStatistics::GetKillScore() const { return CurrentKillSums().score; }
int32_t RunStatistics::GetKillExperience() const { return CurrentKillSums().experience; }

uint32_t RunStatistics::GetScore() const {
    const float score = m_distance + static_cast<float>(GetKillScore()) + static_cast<float>(m_bonusScore);
    // The fraction is dropped, and a negative sum becomes 0 because converting a negative float to
    // unsigned is undefined.
    return score <= 0.f ? 0u : static_cast<uint32_t>(score);
}

// Distance 500, 40 crystals and kill experience 100 give 50 + 4 + 80 = 134.
int32_t RunStatistics::GetExperience() const {
    return static_cast<int32_t>(0.1 * m_distance + 0.1 * m_crystals + 0.8 * GetKillExperience());
}

void RunStatistics::UpdateScore(bool notify) { UpdateScore(notify, GameQuests::Instance(), GameAchievements::Instance()); }

void RunStatistics::UpdateScore(bool notify, GameQuests& quests, GameAchievements& achievements) {
    const uint32_t score = GetScore();
    // The total-score quest adds up changes, so it gets the difference: going from 100 to 130 adds
    // 30. The run-score quest and the achievement get the full score instead.
    const auto increase = static_cast<int32_t>(score - m_lastScore);
    m_lastScore = score;
    quests.Add(QuestTotalScore, static_cast<float>(increase));
    quests.Set(QuestRunScore, static_cast<float>(score));
    achievements.SetProgressByKind(kScoreKind, static_cast<float>(score));
    if (notify) Context().QueueHudScore(increase);
}

void RunStatistics::AddCrystals(int32_t amount, bool popup, bool raw, bool picked) {
    // Counted before the doubling, because EvaluateLevelGoals compares this with the number of
    // crystals in the level. Picking up 5 without raw counts 5 here, but 10 in m_crystals and in
    // the quests.
    if (picked) m_pickedCrystals += amount;
    if (!raw) amount *= 2;
    m_crystals += amount;
    // Crystals paid for kills arrive with picked false, so they neither advance the crystal quests
    // nor break a no-crystal goal.
    if (picked) {
        QuestAdd(QuestTotalCrystals, static_cast<float>(amount));
        QuestAdd(QuestRunCrystals, static_cast<float>(amount));
        QuestFail(QuestRunDistanceNoCrystal);
        BreakLevelGoal(kGoalNoCrystals);
    }
    Context().PlayEffect("pick_crystal");
    UpdateScore(false);
    if (popup) Context().QueueHudCrystals(amount);
}

void RunStatistics::OnBonusPicked() {
    QuestAdd(QuestTotalBonuses, 1);
    QuestAdd(QuestRunBonuses, 1);
    Context().PlayEffect("pick_bonus");
    ++m_bonusCount;
}

void RunStatistics::OnEnemyKilled(EnemyType kind, int32_t level, bool chieftain) {
    // Higher kinds leave no trace in the record: no score, crystals, quests or achievements.
    if (kind > 12) return;
    ++(chieftain ? m_chieftainKills : m_kills)[kind][level];
    ++m_killChanges;
    // Must follow the map update, since the score is computed from the maps, and must precede
    // AddCrystals. That call updates the score silently, so coming first it would absorb the
    // increase and the HUD would show none.
    UpdateScore(true);
    const KillValues v = Context().GetEnemyValues(kind);
    AddCrystals(KillValue(v, v.crystalFactor, level, chieftain), true, false, false);
    BreakLevelGoal(kGoalNoKill);
    QuestFail(QuestRunDistanceNoKill);
    GameAchievements::Instance().IncrementByKind(kAllKillsKind);
    QuestAdd(QuestKills, 1);
    QuestAdd(QuestRunKills, 1);
    GameAchievements::Instance().IncrementByKind(v.killAchievementKind);
    if (v.killQuestId >= 0) QuestAdd(v.killQuestId, 1);
}

void RunStatistics::OnBossKilled(BossType kind, int32_t level) {
    ++m_bossKills[kind][level];
    ++m_killChanges;
    GameAchievements::Instance().IncrementByKind(kAllKillsKind);
    GameAchievements::Instance().IncrementByKind(kBossKind);
    QuestAdd(QuestBossKills, 1);
    QuestAdd(QuestRunBossKills, 1);
    QuestAdd(QuestKills, 1);
    QuestFail(QuestRunDistanceNoKill);
    // The score comes before the crystals here for the same reason as in OnEnemyKilled.
    UpdateScore(true);
    const KillValues v = Context().GetBossValues(kind);
    AddCrystals(KillValue(v, v.crystalFactor, level, false), true, false, false);
}

void RunStatistics::TakeDamage(int32_t amount) {
    if (m_immortal) return;
    m_health = std::max(m_health - amount, 0);
    // A hit of zero does not fail the no-hit quest.
    if (amount < 1) return;
    QuestFail(QuestRunDistanceNoHit);
    const float maxHealth = static_cast<float>(CharacterData::Instance().GetHealth());
    // With 200 full health the warning sounds at 40 down to 1, and not on death. Stopping it first
    // makes each further hit start it afresh.
    if (m_health >= 1 && static_cast<float>(m_health) <= 0.2f * maxHealth) {
        Context().StopOwnedEffect(kNearDeathOwner, "hero_near_death");
        Context().PlayOwnedEffect(kNearDeathOwner, "hero_near_death");
    }
}

// Returns the health really gained: 190 of 200 healed by 30 returns 10. The result is never
// negative, even if health was above the maximum.
int32_t RunStatistics::Heal(int32_t amount) {
    const int32_t old = m_health;
    m_health = std::min(old + amount, CharacterData::Instance().GetHealth());
    return std::max(m_health - old, 0);
}

void RunStatistics::OnBlock() {
    QuestFail(QuestRunDistanceNoBlock);
    BreakLevelGoal(kGoalNoBlock);
}

void RunStatistics::RegenerateStamina(float dt) {
    m_stamina = std::min(m_stamina + 0.2f * dt, static_cast<float>(CharacterData::Instance().GetStamina()));
}

// Does nothing unless the current level has this goal. The flag stays set for the rest of the run
// and keeps EvaluateLevelGoals from counting the goal as met.
void RunStatistics::BreakLevelGoal(int32_t goalKind) {
    const LevelRecord* level = CurrentLevel();
    if (level && level->goalKind == goalKind) GetLevelResult().failureFlags |= kGoalBroken;
}

void RunStatistics::AddLevelTime(float dt) {
    if (Context().IsSurvival()) return;
    LevelProgress& r = GetLevelResult();
    r.time += dt;
    const LevelRecord* level = CurrentLevel();
    // Reaching the limit exactly is still in time, matching the test in EvaluateLevelGoals.
    if (level && r.time > static_cast<float>(static_cast<uint32_t>(level->timeLimit))) r.failureFlags |= kTimePassed;
}

bool RunStatistics::CanResurrect() const {
    // The counter may be 0 to 9, which allows ten resurrections per survival run.
    return m_resurrections <= 9 && !Context().IsBossEscaped() && Context().IsSurvival();
}

// Grows with the square of the attempt: 500, 2000, 4500 and so on up to 50000 for the tenth.
int32_t RunStatistics::GetResurrectionCost() const {
    const double n = m_resurrections + 1;
    return static_cast<int32_t>(500.0 * std::pow(n, 2.0));
}

void RunStatistics::Resurrect() {
    // The price depends on the counter, so it is taken before the counter rises. CanResurrect is
    // not tested here and is left to the caller.
    const int32_t cost = GetResurrectionCost();
    m_health = CharacterData::Instance().GetHealth();
    Context().StandUpHero();
    Inventory::Instance().Remove(ProductCrystals, cost);
    QuestAdd(QuestResurrections, 1);
    Context().ClearHeroControls();
    m_resurrections = std::min(m_resurrections + 1, kMaxResurrections);
    Analytics::Instance().OnReviveUsed(CharacterData::Instance().GetLevel());
}

int32_t RunStatistics::Sum(const KillMap& map, int32_t kind) {
    auto it = map.find(kind);
    if (it == map.end()) return 0;
    int32_t sum = 0;
    for (const auto& [level, count] : it->second) sum += count;
    return sum;
}

int32_t RunStatistics::GetBossKillTotal() const {
    int32_t sum = 0;
    for (const auto& [kind, levels] : m_bossKills) sum += Sum(m_bossKills, kind);
    return sum;
}

int32_t RunStatistics::GetTotalKills() const {
    int32_t sum = 0;
    for (const KillMap* map : {&m_kills, &m_chieftainKills, &m_bossKills})
        for (const auto& [kind, levels] : *map) sum += Sum(*map, kind);
    return sum;
}

LevelProgress& RunStatistics::GetLevelResult() {
    if (!m_levelProgress) m_levelProgress = std::make_unique<LevelProgress>();
    return *m_levelProgress;
}

// Without `final` this refreshes the goal's percentage and notes a death; with it, the run is
// judged and flags, stars and bonuses are filled in.
void RunStatistics::EvaluateLevelGoals(bool final) {
    const LevelRecord* level = CurrentLevel();
    if (!level) return;
    LevelProgress& r = GetLevelResult();
    const int32_t maxHealth = CharacterData::Instance().GetHealth();
    // Multiplies in 64 bits before dividing and drops the fraction: 7 of 9 gives 77. A level with
    // nothing to count gives 0 instead of dividing by zero.
    auto percent = [](int64_t part, int64_t whole) -> uint32_t {
        return whole <= 0 ? 0u : static_cast<uint32_t>(part * 100 / whole);
    };
    switch (level->goalKind) {
    case 0: r.threshold = percent(m_health, maxHealth); break;
    case 1: r.threshold = percent(GetTotalKills(), m_levelEnemies); break;
    case 2: r.threshold = percent(m_pickedCrystals, m_levelCrystals); break;
    default: break;
    }
    // A dead hero has not finished the level, so this returns before any result flag, star or
    // bonus is given.
    if (m_health <= 0) {
        r.failureFlags |= kDeath;
        return;
    }
    if (!final) return;
    r.resultFlags |= kFinished;
    if (r.time <= static_cast<float>(static_cast<uint32_t>(level->timeLimit))) r.resultFlags |= kInTime;
    const int comparison = LevelCatalogue::Instance().GetComparison(level->goalKind);
    const auto value = static_cast<int64_t>(r.threshold);
    const int64_t target = level->goalTarget;
    if (!(r.failureFlags & kGoalBroken)) {
        bool met = false;
        switch (comparison) {
        case LevelCatalogue::kAtMost: met = target >= value; break;
        case LevelCatalogue::kEqual: met = target == value; break;
        case LevelCatalogue::kAtLeast: met = value >= target; break;
        case LevelCatalogue::kAlways: met = true; break;
        default: break;
        }
        if (met) r.resultFlags |= kGoalReached;
    }
    if (r.resultFlags & kFinished) {
        r.quest |= 1u;
        // emplace keeps an existing entry, so judging the run again does not change a bonus
        // already given.
        r.bonuses.emplace(0, 100);
    }
    if (r.resultFlags & kInTime) {
        r.quest |= 2u;
        // Five points per second left on top of 100: a limit of 90 and a time of 72.5 give 17.5 *
        // 5 + 100 = 187.
        r.bonuses.emplace(1, static_cast<int32_t>((static_cast<float>(level->timeLimit) - r.time) * 5.f + 100.f));
    }
    if (!(r.resultFlags & kGoalReached)) {
        // Marking a missed goal as broken also keeps a later evaluation from counting it as met.
        r.failureFlags |= kGoalBroken;
        return;
    }
    r.quest |= 4u;
    // Goals judged by kAlways keep this 100. A kAtLeast goal adds the surplus: value 95 against
    // target 80 gives 115.
    int32_t bonus = 100;
    if (comparison == LevelCatalogue::kAtMost) bonus = static_cast<int32_t>(target - value + 100);
    else if (comparison == LevelCatalogue::kEqual) bonus = 200;
    else if (comparison == LevelCatalogue::kAtLeast) bonus = static_cast<int32_t>(value - target + 100);
    r.bonuses.emplace(2, bonus);
}

// Judges the run and merges it with the stored record into `out`, keeping the better of each
// value. An unfinished run leaves the stored state, score, time and threshold as they are.
void RunStatistics::BuildLevelProgress(LevelProgress& out) {
    const LevelProgress& stored = GameProgress::Instance().GetLevelProgress(Context().GetAdventureLevelIndex());
    EvaluateLevelGoals(true);
    const LevelProgress& r = GetLevelResult();
    out.state = stored.state;
    // Starting from the stored bits and only adding to them means a replay cannot lose a star.
    out.quest = stored.quest;
    out.threshold = stored.threshold;
    const bool finished = (r.resultFlags & kFinished) != 0;
    if (finished) {
        int64_t bonus = 0;
        for (const auto& [key, value] : r.bonuses) bonus += value;
        // The bonuses count towards the saved score: 1200 with bonuses 100, 187 and 115 makes
        // 1602, which replaces a stored 1500.
        out.score = std::max<uint32_t>(stored.score, static_cast<uint32_t>(GetScore() + bonus));
        out.quest |= 1u;
        out.state = LevelProgress::kCompleted;
    } else {
        out.score = stored.score;
    }
    if (r.resultFlags & kInTime) out.quest |= 2u;
    if (r.resultFlags & kGoalReached) out.quest |= 4u;
    // A stored time of 0 means no completion yet, so it must not win as the shortest time.
    out.time = finished ? ((stored.time == 0.f || stored.time > r.time) ? r.time : stored.time) : stored.time;
    if (finished) {
        const LevelRecord* level = CurrentLevel();
        const int comparison = level ? LevelCatalogue::Instance().GetComparison(level->goalKind) : -1;
        // The better threshold depends on the comparison: the higher one for kAtLeast, the lower
        // for kAtMost, where a stored 0 means no value yet. Other goals keep the stored number.
        if (comparison == LevelCatalogue::kAtLeast) out.threshold = std::max(stored.threshold, r.threshold);
        else if (comparison == LevelCatalogue::kAtMost && (stored.threshold == 0 || r.threshold < stored.threshold))
            out.threshold = r.threshold;
    }
}

}  // namespace game
