/*
 * Counts starts, wins, failures and revives in a local store and passes the happenings on to
 * AnalyticsBackend. A recorder reads the old record, raises a counter, sends the event with the
 * raised numbers and then saves. Stages are stored under level index + 1, which leaves key 0 for
 * survival. Init must run first: until then the collections are null, records read as blank and
 * nothing is stored.
 */
#include "Game/Services/Analytics.h"

#include <cmath>

#include "Game/Foundation/StringUtils.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Services/AnalyticsBackend.h"
#include "Game/Settings/SecureSettings.h"
#include "Platform/Clock.h"

namespace game {
namespace {

const char* const kFirstLaunchKey = "analytics_firstlaunch";

long ReadLong(const std::string& text) {
    long value = 0;
    // Unreadable text gives 0, which Init takes as "never launched", so the launch time is then
    // set afresh.
    if (!StringUtils::FromString(value, text)) return 0;
    return value;
}

std::string WriteLong(const long& value) {
    std::ostringstream out;
    // The classic locale writes no digit grouping, so the text does not vary with the device's
    // language.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace

Analytics& Analytics::Instance() {
    static Analytics analytics;
    return analytics;
}

// Defined here, where CloudStorage is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
Analytics::Analytics() = default;
Analytics::~Analytics() = default;

void Analytics::Init() {
    m_firstLaunch = SecureSettings::Get<long>(kFirstLaunchKey, 0L, ReadLong);
    if (m_firstLaunch == 0) {
        m_firstLaunch = platform::Clock().Now();
        SecureSettings::Set<long>(kFirstLaunchKey, static_cast<long>(m_firstLaunch), WriteLong);
    }
    m_storage = std::make_unique<CloudStorage>("analytics.cloud");
    // The storage takes ownership of both collections; the raw pointers kept here are valid only
    // as long as m_storage. They are added before LoadLocal so that they are in place when it
    // reads.
    m_levels = m_storage->Add(std::make_unique<LevelCollection>("level_analytics"));
    m_monetization = m_storage->Add(std::make_unique<MonetizationCollection>("monetization_analytics"));
    m_storage->LoadLocal();
}

int Analytics::DaysSinceFirstLaunch() const {
    double seconds = static_cast<double>(platform::Clock().Now() - m_firstLaunch);
    // 129600 seconds are 1.5 days and give 1; a clock set back by half a day gives 0, not -1.
    return static_cast<int>(std::trunc(seconds / 3600.0 / 24.0));
}

LevelAnalytics Analytics::Record(int32_t key) const { return m_levels ? m_levels->Get(key, LevelAnalytics{}) : LevelAnalytics{}; }

int32_t Analytics::Revives() const { return m_monetization ? m_monetization->Get(kReviveCounter, 0) : 0; }

void Analytics::Store(int32_t key, const LevelAnalytics& record) {
    if (!m_levels) return;
    m_levels->Set(key, record, LevelAnalytics{});
    m_storage->SaveLocal(false);
}

void Analytics::OnSessionStart(int crystals) { AnalyticsBackend::SessionStart(crystals); }

void Analytics::OnStageStarted(int levelIndex, int playerLevel) {
    const int32_t key = levelIndex + 1;
    LevelAnalytics record = Record(key);
    // Tested before the increment, or no start would ever count as the first.
    const bool first = record.starts == 0;
    ++record.starts;
    AnalyticsBackend::StageStarted(key, playerLevel, first, DaysSinceFirstLaunch(), record);
    Store(key, record);
}

void Analytics::OnSurvivalStarted(int playerLevel) { OnStageStarted(-1, playerLevel); }

void Analytics::OnStageFinished(int levelIndex, int experience, int distance, int crystals, int score, int result) {
    const int32_t key = levelIndex + 1;
    LevelAnalytics record = Record(key);
    // A failure sends no event. Its count is only stored, and goes out later with the first win of
    // that stage.
    if (result < 1) {
        ++record.failures;
    } else {
        const bool first = record.successes == 0;
        ++record.successes;
        AnalyticsBackend::StageFinished(key, experience, distance, crystals, score, result, first,
                                        DaysSinceFirstLaunch(), record);
    }
    Store(key, record);
}

void Analytics::OnSurvivalFinished(int experience, int distance, int crystals, int score, int bossesKilled) {
    // The added 1 keeps a run with no boss killed from falling under the failure test: 0 bosses
    // give result 1. The backend takes it off again.
    OnStageFinished(-1, experience, distance, crystals, score, bossesKilled + 1);
}

void Analytics::OnItemUpgraded(const std::string& name, int upgradeLevel, int playerLevel, int crystals) {
    AnalyticsBackend::ItemUpgraded(name, upgradeLevel, playerLevel, crystals);
}

void Analytics::OnInventoryItemBought(const std::string& kind, const std::string& itemName, int playerLevel,
                                      int crystals) {
    AnalyticsBackend::InventoryItemBought(kind, itemName, playerLevel, crystals);
}

void Analytics::OnReviveUsed(int playerLevel) {
    // The number sent includes this revive: after two stored ones it is 3.
    const int32_t count = Revives() + 1;
    if (m_monetization) {
        m_monetization->Set(kReviveCounter, count, 0);
        m_storage->SaveLocal(false);
    }
    AnalyticsBackend::ReviveUsed(count, playerLevel);
}

void Analytics::OnAchievement(const std::string& name, int playerLevel) {
    AnalyticsBackend::Achievement(name, playerLevel, DaysSinceFirstLaunch());
}

}  // namespace game
