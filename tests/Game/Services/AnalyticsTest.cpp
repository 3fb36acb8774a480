/*
 * Checks how Analytics keeps its first-launch time, stage records and revive count in the secure
 * store and turns them into events. The fixture supplies a temporary store, fake clients and a
 * clock that the test sets. A second Analytics object initialised on the same store plays the part
 * of a restart. The last test swaps in the desktop clients and reads the events back from their
 * log file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Game/Services/Analytics.h"
#include "Game/Settings/SecureSettings.h"
#include "Platform/Desktop/JsonLinesAnalytics.h"
#include "Platform/Desktop/LocalAdsClient.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

using game::Analytics;

namespace {

// The clock starts at 1,000,000 seconds, which therefore becomes the first-launch time of a fresh
// store.
struct AnalyticsFixture : ::testing::Test {
    testsupport::ScopedSecureStore secure;
    testsupport::ScopedFakeClients clients;
    AnalyticsFixture() { clients.clock.Set(1'000'000); }
    // Needs at least one recorded event, because back() on an empty list is undefined.
    const testsupport::FakeAnalyticsClient::Event& Last() const { return clients.analytics.events.back(); }
};

}  // namespace

TEST_F(AnalyticsFixture, FirstLaunchIsRememberedAndDaysAreCountedFromIt) {
    Analytics analytics;
    analytics.Init();
    EXPECT_EQ(analytics.FirstLaunch(), 1'000'000);
    EXPECT_EQ(game::SecureSettings::GetString("analytics_firstlaunch_0"), "1000000");
    analytics.OnStageStarted(0, 1);
    EXPECT_EQ(Last().params.at("DAYS_SINCE_FIRST_LAUNCH"), "0");

    // Part days are cut toward zero. 47 h 59 min is 172,740 s, just under two days, and gives 1;
    // 48 h gives 2. For a clock set back, -12 h gives 0 and -36 h gives -1, where rounding down
    // would give -1 and -2.
    const std::pair<int64_t, int> cases[] = {
        {47 * 3600 + 59 * 60, 1}, {48 * 3600, 2}, {-12 * 3600, 0}, {-36 * 3600, -1}};
    for (const auto& [offset, days] : cases) {
        clients.clock.Set(1'000'000 + offset);
        EXPECT_EQ(analytics.DaysSinceFirstLaunch(), days) << offset;
    }
    // A later launch keeps the first time.
    clients.clock.Set(2'000'000);
    Analytics later;
    later.Init();
    EXPECT_EQ(later.FirstLaunch(), 1'000'000);
}

TEST_F(AnalyticsFixture, UnreadableFirstLaunchCountsAsMissing) {
    // Must be stored before Init, which reads the value. Text that is not a number makes Init take
    // the current clock time, as on a first launch.
    game::ISecurePersister::Instance()->SetString("analytics_firstlaunch_0", "soon");
    Analytics analytics;
    analytics.Init();
    EXPECT_EQ(analytics.FirstLaunch(), 1'000'000);
}

TEST_F(AnalyticsFixture, StageCountersAndFirstFlags) {
    Analytics analytics;
    analytics.Init();
    // The argument is a zero-based index, while event names and Record use the level number, so
    // index 3 becomes STAGE_4 and Record(4). Record(0) belongs to survival.
    analytics.OnStageStarted(3, 5);
    EXPECT_EQ(Last().name, "STAGE_4_STARTED_FIRST");
    EXPECT_EQ(analytics.Record(4), (game::LevelAnalytics{0, 0, 1}));
    analytics.OnStageStarted(3, 5);
    EXPECT_EQ(Last().name, "STAGE_4_STARTED");

    // Zero stars means a loss. It raises the loss count but sends nothing, so the event count
    // taken here must still hold after both losses.
    size_t events = clients.analytics.events.size();
    analytics.OnStageFinished(3, 10, 20, 30, 40, 0);  // lost: counted, not sent
    analytics.OnStageFinished(3, 10, 20, 30, 40, 0);
    EXPECT_EQ(clients.analytics.events.size(), events);
    // The first win: the two losses above become NUM_FAILED "2" for analytics and
    // GAMEOVER_BEFORE_WIN "2" for ads.
    analytics.OnStageFinished(3, 10, 20, 30, 40, 2);
    EXPECT_EQ(Last().name, "STAGE_4_FINISHED_FIRST");
    EXPECT_EQ(Last().params.at("NUM_FAILED"), "2");
    EXPECT_EQ(clients.ads.events.back().variables.at("GAMEOVER_BEFORE_WIN"), platform::AdsVariable("2"));
    analytics.OnStageFinished(3, 10, 20, 30, 40, 3);
    EXPECT_EQ(Last().name, "STAGE_4_FINISHED");
    EXPECT_EQ(Last().params.count("NUM_FAILED"), 0u);
    EXPECT_EQ(clients.ads.events.back().variables.at("ACHIEVED_FOR"), platform::AdsVariable("2"));
    // Two losses, two wins and two starts. Finishing does not require a matching start: four
    // finishes follow two starts here.
    EXPECT_EQ(analytics.Record(4), (game::LevelAnalytics{2, 2, 2}));

    analytics.OnSurvivalStarted(5);
    EXPECT_EQ(Last().name, "SURVIVAL_STARTED_FIRST");
    // Unlike a level with zero stars, a survival run with no boss killed still sends its event and
    // counts as a success, which gives the record {0, 1, 1}.
    analytics.OnSurvivalFinished(1, 2, 3, 4, 0);
    EXPECT_EQ(Last().name, "SURVIVAL_FINISHED_FIRST");
    EXPECT_EQ(Last().params.at("BOSS_KILLED"), "0");
    EXPECT_EQ(analytics.Record(0), (game::LevelAnalytics{0, 1, 1}));

    // The counters survive a restart.
    Analytics later;
    // The first object is still alive and no save was called, so the counters must have reached
    // the store as they changed.
    later.Init();
    EXPECT_EQ(later.Record(4), (game::LevelAnalytics{2, 2, 2}));
    EXPECT_EQ(later.Record(0), (game::LevelAnalytics{0, 1, 1}));
}

TEST_F(AnalyticsFixture, RevivesAreCountedAcrossTheLaunch) {
    Analytics analytics;
    analytics.Init();
    for (int i = 0; i < 3; ++i) analytics.OnReviveUsed(4);
    EXPECT_EQ(analytics.Revives(), 3);
    std::vector<std::string> counts;
    // The count is raised before the event goes out, so the first revive is reported as "1", not
    // "0".
    for (const auto& e : clients.analytics.events) counts.push_back(e.params.at("REVIVE_NUMBER"));
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3"}));
    Analytics later;
    later.Init();
    EXPECT_EQ(later.Revives(), 3);
}

TEST_F(AnalyticsFixture, AScriptedRunLeavesItsEventsInTheAnalyticsFile) {
    // Both desktop clients write to this one file, which is why the loop below filters by client
    // and type.
    const std::string logPath = secure.folder().file("analytics.jsonl");
    platform::JsonLinesAnalytics analyticsClient(logPath);
    platform::LocalAdsClient adsClient(secure.folder().file("server_config.txt"), logPath);
    // Just these two fakes are replaced. The fake clock stays, so the days since the first launch
    // remain "0".
    platform::Clients().analytics = &analyticsClient;
    platform::Clients().ads = &adsClient;

    Analytics analytics;
    analytics.Init();
    analytics.OnSessionStart(500);
    analytics.OnStageStarted(0, 1);
    analytics.OnStageFinished(0, 120, 845, 17, 9000, 3);
    analytics.OnSurvivalStarted(2);
    analytics.OnSurvivalFinished(60, 1500, 30, 12000, 1);

    // The clients are still open here, so their lines must already be in the file and not wait for
    // a destructor.
    std::ifstream in(logPath);
    std::vector<Json::Value> events;
    std::string line;
    while (std::getline(in, line)) {
        Json::Value v;
        std::istringstream(line) >> v;
        if (v["client"].asString() == "analytics" && v["type"].asString() == "event") events.push_back(v);
    }
    // ASSERT guards the fixed indexes below. The five events must also be in the order of the five
    // calls above.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["name"].asString(), "SESSION_START");
    EXPECT_EQ(events[0]["params"]["CRYSTAL_BALANCE"].asString(), "500");
    EXPECT_EQ(events[1]["name"].asString(), "STAGE_1_STARTED_FIRST");
    EXPECT_EQ(events[1]["params"]["PLAYER_LEVEL"].asString(), "1");
    EXPECT_EQ(events[2]["name"].asString(), "STAGE_1_FINISHED_FIRST");
    // A first win with no earlier loss still carries NUM_FAILED, as "0".
    const std::pair<const char*, const char*> finished[] = {{"STARS", "3"},      {"NUM_FAILED", "0"},
                                                            {"EXP", "120"},      {"DISTANCE", "845"},
                                                            {"CRYSTALS", "17"},  {"SCORE", "9000"},
                                                            {"DAYS_SINCE_FIRST_LAUNCH", "0"}};
    for (const auto& [key, value] : finished) EXPECT_EQ(events[2]["params"][key].asString(), value) << key;
    EXPECT_EQ(events[3]["name"].asString(), "SURVIVAL_STARTED_FIRST");
    EXPECT_EQ(events[4]["name"].asString(), "SURVIVAL_FINISHED_FIRST");
    EXPECT_EQ(events[4]["params"]["BOSS_KILLED"].asString(), "1");
    EXPECT_EQ(events[4]["params"]["SCORE"].asString(), "12000");
}
