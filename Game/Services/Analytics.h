#pragma once
// The game's analytics front end: remembers the first launch, keeps per-stage and revive
// counters in its own local store ("analytics.cloud", never synchronised) and turns game
// happenings into the events of AnalyticsBackend.
#include <cstdint>
#include <memory>
#include <string>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Foundation/LevelAnalytics.h"

namespace game {

class CloudStorage;

class Analytics {
public:
    using LevelCollection = CloudCollection<int32_t, LevelAnalytics, LevelAnalyticsConvertor>;
    using MonetizationCollection = CloudCollection<int32_t, int32_t, IntegerConvertor<int32_t, 0, 0>>;
    static constexpr int32_t kReviveCounter = 1;

    static Analytics& Instance();
    Analytics();
    ~Analytics();

    // Reads (or first sets) the first-launch time and loads the store. Before any recorder.
    void Init();

    void OnSessionStart(int crystals);
    // levelIndex from 0.
    void OnStageStarted(int levelIndex, int playerLevel);
    void OnSurvivalStarted(int playerLevel);
    // result: stars earned; below 1 is a failure.
    void OnStageFinished(int levelIndex, int experience, int distance, int crystals, int score, int result);
    void OnSurvivalFinished(int experience, int distance, int crystals, int score, int bossesKilled);
    void OnItemUpgraded(const std::string& name, int upgradeLevel, int playerLevel, int crystals);
    void OnInventoryItemBought(const std::string& kind, const std::string& itemName, int playerLevel, int crystals);
    void OnReviveUsed(int playerLevel);
    void OnAchievement(const std::string& name, int playerLevel);

    // Whole days since the first launch, truncated toward zero.
    int DaysSinceFirstLaunch() const;
    int64_t FirstLaunch() const { return m_firstLaunch; }
    LevelAnalytics Record(int32_t key) const;
    int32_t Revives() const;

private:
    void Store(int32_t key, const LevelAnalytics& record);

    int64_t m_firstLaunch = 0;
    std::unique_ptr<CloudStorage> m_storage;
    LevelCollection* m_levels = nullptr;
    MonetizationCollection* m_monetization = nullptr;
};

}  // namespace game
