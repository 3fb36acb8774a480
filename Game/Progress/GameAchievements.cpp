/*
 * Tracks achievement progress in two stores kept by one cloud storage: the values reached, and
 * flags marking progress still to be reported to the platform's achievement service. A fixed table
 * describes the achievements, and an index by kind lets one game event feed all tiers of that
 * kind. Game events pass through SetProgress(), which stores the value, reports a completion and
 * grants the reward once. Progress coming back from the service is merged by
 * OnGameCenterAchievementsLoaded(), which bypasses that path and so grants nothing. Flags stay set
 * until a submission is confirmed, so ReportChanged() can send the same progress again.
 */
#include "Game/Progress/GameAchievements.h"

#include <algorithm>

#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/Inventory.h"
#include "Game/Services/Analytics.h"
#include "Game/Services/GameServices.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/SafeCount.h"

namespace game {
namespace {

// Holding the pointer in a function-local static creates it at first use, whatever the
// initialisation order of other globals.
std::unique_ptr<GameAchievements>& Slot() {
    static std::unique_ptr<GameAchievements> instance;
    return instance;
}

// Text category that SetProgress() looks up together with the achievement id to get the English
// title.
constexpr int kTitleCategory = 6;

// An achievement to be reached within one run: BuildTable() adds it as not cumulative, so
// ResetRunProgress() drops its progress while it is incomplete.
struct OneRunRow {
    int32_t id;
    const char* name;
    const char* textKey;
    int32_t threshold;
    // Rows with the same kind receive the same figure from SetKindProgress().
    int32_t kind;
    bool distance;
    int32_t order;
};

constexpr OneRunRow kOneRun[] = {
    {0, "distance.tier1", "achievement_jogging", 250, 1, true, 1},
    {1, "distance.tier2", "achievement_sprint", 500, 1, true, 2},
    {2, "distance.tier3", "achievement_distance", 1000, 1, true, 3},
    {3, "distance.tier4", "achievement_hell_run", 2500, 1, true, 4},
    {4, "distance.tier5", "achievement_marathon", 5000, 1, true, 5},
    {5, "distance.tier6", "achievement_long_haul", 10000, 1, true, 6},
    {6, "score.tier1", "achievement_rookie", 500, 2, false, 10},
    {7, "score.tier2", "achievement_runner_up", 1000, 2, false, 11},
    {8, "score.tier3", "achievement_macho", 2500, 2, false, 12},
    {9, "score.tier4", "achievement_surfer", 5000, 2, false, 13},
    {10, "score.tier5", "achievement_rock_star", 10000, 2, false, 14},
    {11, "score.tier6", "achievement_master_of_quill_moor", 20000, 2, false, 15},
};

// Three tiers of one kill counter, expanded by BuildTable() into three cumulative achievements.
struct KillGroup {
    const char* group;
    int32_t kind;
    // The tiers take three consecutive ids from here, so a new group needs three free ones: an id
    // used twice would overwrite the earlier entry in the table. The "killorc" group takes 12, 13
    // and 14.
    int32_t firstId;
    int32_t thresholds[3];
    // Also runs on for three places in the sorted list, 21 to 23 for "killorc".
    int32_t firstOrder;
    const char* textKeys[3];
};

constexpr KillGroup kKillGroups[] = {
    {"killorc", 3, 12, {10, 100, 500}, 21, {"achievement_orc_kicker", "achievement_orc_hunter", "achievement_orcs_doom"}},
    {"killgoblin", 4, 15, {10, 100, 500}, 24,
     {"achievement_goblin_kicker", "achievement_goblin_hunter", "achievement_goblins_doom"}},
    {"killskeleton", 9, 30, {10, 100, 500}, 27,
     {"achievement_skeleton_kicker", "achievement_skeleton_hunter", "achievement_skeletons_doom"}},
    {"killzombie", 14, 45, {10, 100, 500}, 30,
     {"achievement_zombie_kicker", "achievement_zombie_hunter", "achievement_zombies_doom"}},
    {"killogre", 5, 18, {10, 100, 500}, 33, {"achievement_ogre_kicker", "achievement_ogre_hunter", "achievement_ogres_doom"}},
    {"killskeletalogre", 6, 21, {10, 100, 500}, 36,
     {"achievement_skeletal_ogre_kicker", "achievement_skeletal_ogre_hunter", "achievement_skeletal_ogres_doom"}},
    {"killtroll", 7, 24, {10, 100, 500}, 39,
     {"achievement_troll_kicker", "achievement_troll_hunter", "achievement_trolls_doom"}},
    {"killdarkeldar", 13, 42, {10, 100, 500}, 42,
     {"achievement_dark_eldar_kicker", "achievement_dark_eldar_hunter", "achievement_dark_eldars_doom"}},
    {"killgargoyle", 8, 27, {10, 100, 500}, 45,
     {"achievement_gargoyle_kicker", "achievement_gargoyle_hunter", "achievement_gargoyles_doom"}},
    {"killrangedwasp", 15, 48, {10, 100, 500}, 48,
     {"achievement_ranged_wasp_kicker", "achievement_ranged_wasp_hunter", "achievement_ranged_wasps_doom"}},
    {"killmeleewasp", 16, 51, {5, 50, 250}, 51,
     {"achievement_melee_wasp_kicker", "achievement_melee_wasp_hunter", "achievement_melee_wasps_doom"}},
    {"killdarkknight", 12, 39, {5, 50, 250}, 54,
     {"achievement_dark_knight_kicker", "achievement_dark_knight_hunter", "achievement_dark_knights_doom"}},
    {"killyeti", 17, 54, {5, 50, 250}, 57, {"achievement_yeti_kicker", "achievement_yeti_hunter", "achievement_yetis_doom"}},
    {"killenemy", 10, 33, {30, 300, 1500}, 60,
     {"achievement_monster_kicker", "achievement_monster_hunter", "achievement_monsters_doom"}},
    {"killboss", 11, 36, {1, 10, 50}, 63, {"achievement_boss_kicker", "achievement_boss_hunter", "achievement_bosss_doom"}},
};

// May be null, so callers test the result before using it.
IAchievements* GameCenter() { return GameServices::Instance().Achievements(); }

}  // namespace

GameAchievements& GameAchievements::Instance() {
    auto& slot = Slot();
    // The slot is filled only after the constructor has returned, so nothing the constructor runs
    // may call Instance().
    if (!slot) slot = std::make_unique<GameAchievements>();
    return *slot;
}

void GameAchievements::DestroyInstance() { Slot().reset(); }

// The storage takes ownership of both stores; m_params and m_values are only used to reach them.
// They are added before LoadLocal() so that they are in place when the local save is read.
GameAchievements::GameAchievements() : m_storage("achievements.cloud") {
    m_params = m_storage.Add(std::make_unique<Params>("ach_params"));
    m_values = m_storage.Add(std::make_unique<Values>("ach_values"));
    m_storage.LoadLocal();
    // Passing true asks for a conflict between device and cloud to be left to the player.
    CloudController::Instance().AddSynchronizable(SyncCharacter, this, true);
    BuildTable();
}

void GameAchievements::BuildTable() {
    auto add = [this](int32_t id, const std::string& name, const char* textKey, int32_t threshold, int32_t kind,
                      bool cumulative, bool distance, int32_t order) {
        AchievementDesc d;
        d.threshold = threshold;
        d.cumulative = cumulative;
        d.id = static_cast<AchievementId>(id);
        d.kind = kind;
        d.distance = distance;
        d.order = order;
        // This full identifier is what the service's replies are matched against, so changing a
        // name cuts the link to progress already reported under it.
        d.texts[AchievementDesc::kGameCenterId] = kIdentifierPrefix + name;
        d.texts[AchievementDesc::kTextKey] = textKey;
        m_table[d.id] = d;
    };
    for (const auto& r : kOneRun) add(r.id, r.name, r.textKey, r.threshold, r.kind, false, r.distance, r.order);
    // For "killgoblin", tier 2 becomes id 16, name "killgoblin.tier2", threshold 100 and order 25.
    for (const auto& g : kKillGroups)
        for (int tier = 1; tier <= 3; ++tier)
            add(g.firstId + tier - 1, std::string(g.group) + ".tier" + std::to_string(tier), g.textKeys[tier - 1],
                g.thresholds[tier - 1], g.kind, true, false, g.firstOrder + tier - 1);
    // The index holds pointers into m_table, so it is built once the table is complete. Map nodes
    // do not move, so the pointers hold as long as the entries do.
    m_byKind.clear();
    for (const auto& [id, d] : m_table) {
        // A negative kind would turn into a huge index in the casts below.
        if (d.kind < 0) continue;
        if (static_cast<size_t>(d.kind) >= m_byKind.size()) m_byKind.resize(static_cast<size_t>(d.kind) + 1);
        m_byKind[static_cast<size_t>(d.kind)].push_back(&d);
    }
}

// Null also stands for a kind without entries, such as 0, which exists in the index only as a gap;
// callers need a single test.
const std::vector<const AchievementDesc*>* GameAchievements::FindKind(int kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= m_byKind.size()) return nullptr;
    const std::vector<const AchievementDesc*>& entries = m_byKind[static_cast<size_t>(kind)];
    return entries.empty() ? nullptr : &entries;
}

// The stored progress is replaced before the service is asked for its own, because
// OnGameCenterAchievementsLoaded() compares the service's figures with whatever is stored at that
// time.
void GameAchievements::OnCloudData(const Json::Value& document) {
    m_storage.ReplaceFrom(document);
    if (IAchievements* gc = GameCenter()) gc->LoadAchievements();
}

float GameAchievements::GetProgress(AchievementId id) const { return m_values->Get(id, 0.f); }

const AchievementDesc* GameAchievements::Find(AchievementId id) const {
    auto it = m_table.find(id);
    return it != m_table.end() ? &it->second : nullptr;
}

// The order values in the tables are all different, so the result does not depend on how the sort
// treats ties. The pointers refer to entries of m_table.
std::vector<const AchievementDesc*> GameAchievements::GetSortedList() const {
    std::vector<const AchievementDesc*> list;
    for (const auto& [id, d] : m_table) list.push_back(&d);
    std::sort(list.begin(), list.end(), [](const AchievementDesc* a, const AchievementDesc* b) { return a->order < b->order; });
    return list;
}

// Entries without a text at this index are passed over; if several match, the lowest id wins.
AchievementId GameAchievements::FindByText(int textIndex, const std::string& text) const {
    for (const auto& [id, d] : m_table) {
        auto it = d.texts.find(textIndex);
        if (it != d.texts.end() && it->second == text) return id;
    }
    return AchievementNone;
}

int GameAchievements::GetPercent(const AchievementDesc& entry, float progress) const {
    // Avoids a division by zero and means that such an entry never counts as reached in
    // SetProgress(). The result is not capped at 100: 20 of 10 gives 200.
    if (entry.threshold == 0) return 0;
    // The progress comes from the save file or the cloud document and may be any float.
    return SaturateToInt32(progress * 100.0f / static_cast<float>(entry.threshold));
}

bool GameAchievements::SetProgress(AchievementId id, float value) {
    const AchievementDesc* entry = Find(id);
    return entry != nullptr && SetProgress(*entry, value);
}

// Returns true only for the call that completes the achievement. With a threshold of 10, going
// from 9 to 10 moves the percentage from 90 to 100 and returns true; a following 11 is refused
// because the entry is already complete. When given, counted grows by the changes this call's own
// store of the value made.
bool GameAchievements::SetProgress(const AchievementDesc& entry, float value, std::uint64_t* counted) {
    const AchievementId id = entry.id;
    const float current = GetProgress(id);
    // The same value again changes nothing (the distance and the score are set every step).
    if (value == current) return false;
    // A completed achievement is frozen, which keeps the reward from being granted twice and its
    // value from being lowered.
    if (GetPercent(entry, current) > 99) return false;
    // Set before Report(), so that the confirmation of that submission can clear it afterwards.
    SetReportFlag(id, 1);
    const std::uint64_t before = m_values->ChangeCount();
    m_values->Set(id, value, 0.f);
    // Measured right around Set(), before the report and the listener can change the store too.
    if (counted != nullptr) *counted += m_values->ChangeCount() - before;
    Report(false, entry, false);
    if (GetPercent(entry, value) <= 99) return false;
    if (m_listener) m_listener(*this, id);
    // Reached during the level's step: the inventory is saved at the next frame, out of the step.
    Inventory::Instance().AddSavingNextFrame(ProductCrystals, kReward);
    // Analytics names do not depend on the language shown.
    Analytics::Instance().OnAchievement(StringUtils::ToIdentifier(TextManager::Instance().EnglishText(kTitleCategory, id)),
                                        CharacterData::Instance().GetLevel());
    return true;
}

void GameAchievements::Increment(AchievementId id) { SetProgress(id, GetProgress(id) + 1.f); }

// Gives all tiers the same absolute figure: a distance of 600 completes the tiers at 250 and 500
// in one call and is stored as progress for the longer ones.
void GameAchievements::SetKindProgress(int kind, float value) {
    const std::vector<const AchievementDesc*>* entries = FindKind(kind);
    if (entries == nullptr) return;
    const bool stepped = kind < kSteppedKinds;
    // Only the stores of this kind's own values are counted as its own: whatever a completion's
    // listener or report changes counts as another change.
    for (const AchievementDesc* d : *entries) SetProgress(*d, value, stepped ? &m_kindChanges : nullptr);
    if (!stepped) return;
    // The kind is at least 0 here, as FindKind() refuses negative ones, and below kSteppedKinds.
    KindMark& mark = m_marks[kind];
    mark.set = true;
    mark.value = value;
    // Read after the loop, so changes made by a listener during it are already part of the mark.
    mark.otherChanges = OtherChanges();
}

// Tiers count from their own values. After twelve orc kills from zero, the tier at 10 has stopped
// at 10 while the other two stand at 12.
void GameAchievements::IncrementByKind(int kind) {
    const std::vector<const AchievementDesc*>* entries = FindKind(kind);
    if (entries == nullptr) return;
    for (const AchievementDesc* d : *entries) SetProgress(*d, GetProgress(d->id) + 1.f);
}

// Flags go together with the values, so no report stays pending for erased progress. Cumulative
// and completed entries keep both. Unlike ResetAll(), this does not save.
void GameAchievements::ResetRunProgress() {
    CountErasure();
    for (const auto& [id, d] : m_table) {
        if (d.cumulative || IsComplete(d)) continue;
        m_values->Erase(id);
        m_params->Erase(id);
    }
}

void GameAchievements::ResetAll() {
    CountErasure();
    for (const auto& [id, d] : m_table) {
        m_values->Erase(id);
        m_params->Erase(id);
    }
    m_values->Clear();
    m_params->Clear();
    // The service is reset as well; otherwise its higher percentages would be adopted again at the
    // next load.
    if (IAchievements* gc = GameCenter()) gc->ResetAchievements();
    m_storage.SaveLocal(false);
}

// Flags are not cleared here but when a submission is confirmed. With includeIncomplete false,
// flagged entries that are not yet complete stay flagged for a later call.
void GameAchievements::ReportChanged(bool includeIncomplete) {
    m_storage.SaveLocal(false);
    for (const auto& [id, d] : m_table)
        if (m_params->Get(id, 0) != 0) Report(includeIncomplete, d, true);
    FlushReports();
}

void GameAchievements::Report(bool includeIncomplete, const AchievementDesc& entry, bool retry) {
    if (!IsComplete(entry) && !includeIncomplete) return;
    IAchievements* gc = GameCenter();
    // Without a service nothing is noted as reported, and the entry's flag stays set for a later
    // attempt.
    if (!gc) return;
    gc->SubmitAchievement(entry, retry);
    m_reported.push_back(&entry);
}

void GameAchievements::FlushReports() {
    if (IAchievements* gc = GameCenter()) gc->OnReportsFlushed(m_reported);
    m_reported.clear();
}

// Only ever raises progress, and writes the store directly: no listener, reward or analytics event
// follows, even at 100 percent. The integer division rounds down, so 50 percent of 250 stores 125
// and 33 percent of 10 stores 3.
void GameAchievements::AdoptReportedPercent(AchievementId id, int percent) {
    const AchievementDesc* entry = Find(id);
    if (!entry || GetPercent(*entry, GetProgress(id)) >= percent) return;
    m_values->Set(id, static_cast<float>(SaturatingMul(percent, entry->threshold) / 100), 0.f);
    // The service already knows this progress, so it need not be reported back.
    m_params->Erase(id);
}

void GameAchievements::SetReportFlag(AchievementId id, int32_t value) { m_params->Set(id, value, 0); }

void GameAchievements::SetReportFlagByText(int textIndex, const std::string& text, int32_t value) {
    const AchievementId id = FindByText(textIndex, text);
    if (id != AchievementNone) SetReportFlag(id, value);
}

void GameAchievements::ResetNeedsSync() {
    m_params->ResetNeedsSync();
    m_values->ResetNeedsSync();
}

// Merges by taking the higher percentage of the two sides; a failed load changes nothing. An
// achievement the service does not list counts as 0 there. With a threshold of 500, 50 percent
// remote against 20 local stores 250.
void GameAchievements::OnGameCenterAchievementsLoaded(bool failed, const std::map<std::string, double>& percents) {
    if (failed) return;
    for (const AchievementDesc* entry : GetSortedList()) {
        const float local = static_cast<float>(GetPercent(*entry, GetProgress(entry->id)));
        float remote = 0.f;
        auto idText = entry->texts.find(AchievementDesc::kGameCenterId);
        if (idText != entry->texts.end()) {
            auto it = percents.find(idText->second);
            if (it != percents.end()) remote = static_cast<float>(it->second);
        }
        if (remote > local) {
            AdoptReportedPercent(entry->id, SaturateToInt32(remote));
            SetReportFlag(entry->id, 0);
            // Comes after the writes above, so that adopting the service's progress does not
            // itself leave the stores marked for synchronisation.
            ResetNeedsSync();
        } else if (remote < local && local > 0.f) {
            if (IAchievements* gc = GameCenter()) gc->SubmitAchievement(*entry, true);
        }
    }
    // Sends what is still flagged, partial progress included, and then flushes the list of
    // reports.
    ReportChanged(true);
}

// On an error the flag stays set, so the next ReportChanged() can submit the entry again. An
// identifier that matches no entry changes no flag.
void GameAchievements::OnGameCenterAchievementSubmitted(bool error, const std::string& identifier) {
    if (!error && identifier.size() <= 511) SetReportFlagByText(AchievementDesc::kGameCenterId, identifier, 0);
    m_storage.SaveLocal(false);
}

}  // namespace game
