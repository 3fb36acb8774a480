#pragma once
// The 57 achievements: distance and score reached in one run, kills counted over all runs. Turns
// progress into a percentage and a completion (100 crystals each), and exchanges percentages with
// Game Center. Kept in "achievements.cloud" and synchronised with the "character" document.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Progress/ISynchronizable.h"

namespace game {

enum AchievementId : int32_t { AchievementNone = -1 };

// Counter kinds: 1 distance, 2 score, 3-17 kills (3 orc, 4 goblin, 5 ogre, 6 skeletal ogre, 7 troll,
// 8 gargoyle, 9 skeleton, 10 any enemy or boss, 11 boss, 12 dark knight, 13 dark eldar, 14 zombie,
// 15 ranged wasp, 16 melee wasp, 17 yeti).
struct AchievementDesc {
    static constexpr int kGameCenterId = 0;
    static constexpr int kTextKey = 1;

    int32_t threshold = 0;
    bool cumulative = false;  // false: to be reached within one run
    AchievementId id = AchievementNone;
    int32_t kind = 0;
    bool distance = false;  // the threshold is shown as a distance
    int32_t order = 0;      // display order
    std::map<int32_t, std::string> texts;  // kGameCenterId, kTextKey
};

class GameAchievements : public ISynchronizable {
public:
    using Values = CloudCollection<AchievementId, float, FloatConvertor<AchievementId, -1, 0>>;
    using Params = CloudCollection<AchievementId, int32_t, IntegerConvertor<AchievementId, -1, 0>>;
    using Listener = std::function<void(GameAchievements&, AchievementId)>;
    static constexpr int32_t kReward = 100;  // crystals per completion
    static constexpr const char* kIdentifierPrefix = "com.tandrell.quillmoor.achievement.";

    static GameAchievements& Instance();
    static void DestroyInstance();

    GameAchievements();

    CloudStorage* GetStorage() override { return &m_storage; }
    // Takes the cloud's data, then asks Game Center for its percentages.
    void OnCloudData(const Json::Value& document) override;
    void OnSynchronized() override {}

    float GetProgress(AchievementId id) const;
    const AchievementDesc* Find(AchievementId id) const;
    std::vector<const AchievementDesc*> GetSortedList() const;
    AchievementId FindByText(int textIndex, const std::string& text) const;
    // (int)(progress * 100 / threshold) in single precision.
    int GetPercent(const AchievementDesc& entry, float progress) const;
    bool IsComplete(const AchievementDesc& entry) const { return GetPercent(entry, GetProgress(entry.id)) > 99; }

    // True when this call completed the achievement.
    bool SetProgress(AchievementId id, float value);
    void Increment(AchievementId id);
    // The distance and the score are set every step and change about once a metre: the same value
    // again, with nothing else stored or erased since, returns at once. What the other kind's
    // progress stored does not count: it reaches none of this kind's entries.
    void SetProgressByKind(int kind, float value) {
        if (kind >= 0 && kind < kSteppedKinds) {
            const KindMark& last = m_marks[kind];
            if (last.set && last.value == value && last.otherChanges == OtherChanges()) return;
        }
        SetKindProgress(kind, value);
    }
    void IncrementByKind(int kind);

    void ResetRunProgress();
    void ResetAll();
    void ReportChanged(bool includeIncomplete);
    void Report(bool includeIncomplete, const AchievementDesc& entry, bool retry);
    void FlushReports();
    void AdoptReportedPercent(AchievementId id, int percent);
    void SetReportFlag(AchievementId id, int32_t value);
    void SetReportFlagByText(int textIndex, const std::string& text, int32_t value);
    int32_t GetReportFlag(AchievementId id) const { return m_params->Get(id, 0); }
    void ResetNeedsSync();

    // Game Center delivered the player's achievements (identifier -> percent complete), or failed.
    // Adopts higher percentages, resubmits lower ones, then ReportChanged(true); the caller then
    // retries a pending leaderboard score.
    void OnGameCenterAchievementsLoaded(bool failed, const std::map<std::string, double>& percents);
    // Game Center confirmed (or refused) a submission.
    void OnGameCenterAchievementSubmitted(bool error, const std::string& identifier);

    void SetCompletionListener(Listener listener) { m_listener = std::move(listener); }
    void SetRunFlag(bool running) { m_running = running; }
    bool GetRunFlag() const { return m_running; }
    const std::map<AchievementId, AchievementDesc>& GetTable() const { return m_table; }

private:
    void BuildTable();

    // The kinds set every step of a run (below this: the distance and the score).
    static constexpr int kSteppedKinds = 3;
    // The value last set for a stepped kind, with the count of the store's changes made other
    // than by setting kinds right after it: while that count stays, the same value again would
    // change nothing.
    struct KindMark {
        std::uint64_t otherChanges = 0;
        float value = 0.f;
        bool set = false;
    };
    // Changes of the store (its erasures too, which it does not count itself) other than those a
    // kind's progress made to its own entries.
    std::uint64_t OtherChanges() const { return m_values->Values::ChangeCount() - m_kindChanges; }

    std::vector<const AchievementDesc*> m_reported;
    CloudStorage m_storage;
    // What the step's check of a kind reads (the store, the count of the kinds' own changes and
    // the marks) shares one line.
    alignas(64) Values* m_values;
    std::uint64_t m_kindChanges = 0;  // the kinds' own changes, less one for each erasure
    KindMark m_marks[kSteppedKinds];
    // The table's entries by counter kind, in the table's (identifier) order.
    std::vector<std::vector<const AchievementDesc*>> m_byKind;
    Params* m_params;
    std::map<AchievementId, AchievementDesc> m_table;
    const std::vector<const AchievementDesc*>* FindKind(int kind) const;
    void SetKindProgress(int kind, float value);
    // The change the store counted for this entry's value is added to `counted`, when given.
    bool SetProgress(const AchievementDesc& entry, float value, std::uint64_t* counted = nullptr);
    void CountErasure() { --m_kindChanges; }
    bool m_running = false;
    Listener m_listener;
};

}  // namespace game
