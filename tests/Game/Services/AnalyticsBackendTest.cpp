/*
 * Checks the names, parameters and call order that AnalyticsBackend sends to the analytics and ads
 * clients. The main test is a table: an EventCase holds one call and the data expected from it on
 * both sides. The loop installs fake clients, runs the call and compares what the fakes recorded.
 * A second test empties the client registry and makes two calls that must then do nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/Services/AnalyticsBackend.h"
#include "Support/FakeServiceClients.h"

using game::AnalyticsBackend;
using game::LevelAnalytics;
using platform::AdsVariables;
using platform::TextParams;

namespace {

// One call and its expected traces. The analytics side takes all values as text, while the ads
// side mixes numbers and text, so the two parameter sets are written out separately instead of one
// being derived from the other.
struct EventCase {
    const char* what;
    std::function<void()> send;
    std::string analyticsName;
    TextParams analyticsParams;
    // Both parameter fields are empty for events that carry no such pair, such as the session
    // start and the survival events.
    std::string adsName, adsParamName, adsParamValue;
    AdsVariables adsVariables;
    std::vector<std::string> adsCalls;  // in order, after the event
};

// These helpers spell out whether an ads value is a number or text. Level 4 goes as N(4), but
// GAMEOVER_BEFORE_WIN goes as T("2") although it is also a count.
long long N(long long v) { return v; }
std::string T(const char* v) { return v; }

}  // namespace

TEST(AnalyticsBackend, SendsEveryEventWithItsExactNamesAndParameters) {
    // The record holds losses, wins and starts in that order. Two losses before the first win give
    // NUM_FAILED "2" and GAMEOVER_BEFORE_WIN "2".
    const LevelAnalytics twoLossesFirstWin{2, 1, 3};
    // Three wins in six starts. A later win reports the win count as ACHIEVED_FOR "3" and leaves
    // NUM_FAILED out, although the record still holds two losses.
    const LevelAnalytics thirdWin{2, 3, 6};
    // Level 12 puts its number in the analytics name, STAGE_12_STARTED_FIRST, but in the ads
    // parameter, so the ads name stays the same for all levels. Level 0 stands for survival and
    // has no number on either side. The sixth StageFinished argument is the star count for a
    // level; in survival a 1 there is reported as BOSS_KILLED "0".
    const std::vector<EventCase> cases = {
        {"session start", [] { AnalyticsBackend::SessionStart(500); }, "SESSION_START", {{"CRYSTAL_BALANCE", "500"}},
         "SESSION_START", "", "", {{"CRYSTAL_BALANCE", N(500)}}, {"balance:1:500"}},
        {"first start of level 12", [] { AnalyticsBackend::StageStarted(12, 4, true, 0, {0, 0, 1}); },
         "STAGE_12_STARTED_FIRST", {{"DAYS_SINCE_FIRST_LAUNCH", "0"}, {"PLAYER_LEVEL", "4"}},
         "STAGE_STARTED_FIRST_ADVENTURE", "STAGE", "12", {{"DAYS_SINCE_FIRST_LAUNCH", N(0)}, {"PLAYER_LEVEL", N(4)}},
         {"level:4"}},
        {"later start of level 1", [] { AnalyticsBackend::StageStarted(1, 4, false, 3, {0, 0, 2}); },
         "STAGE_1_STARTED", {{"DAYS_SINCE_FIRST_LAUNCH", "3"}, {"PLAYER_LEVEL", "4"}}, "STAGE_STARTED_ADVENTURE",
         "STAGE", "1", {{"DAYS_SINCE_FIRST_LAUNCH", N(3)}, {"PLAYER_LEVEL", N(4)}}, {"level:4"}},
        {"survival start", [] { AnalyticsBackend::StageStarted(0, 2, true, 1, {0, 0, 1}); }, "SURVIVAL_STARTED_FIRST",
         {{"DAYS_SINCE_FIRST_LAUNCH", "1"}, {"PLAYER_LEVEL", "2"}}, "STAGE_STARTED_FIRST_SURVIVAL", "", "",
         {{"DAYS_SINCE_FIRST_LAUNCH", N(1)}, {"PLAYER_LEVEL", N(2)}}, {"level:2"}},
        {"first win after two losses",
         [&] { AnalyticsBackend::StageFinished(3, 120, 845, 17, 9000, 2, true, 5, twoLossesFirstWin); },
         "STAGE_3_FINISHED_FIRST",
         {{"STARS", "2"}, {"NUM_FAILED", "2"}, {"DAYS_SINCE_FIRST_LAUNCH", "5"}, {"EXP", "120"}, {"DISTANCE", "845"},
          {"CRYSTALS", "17"}, {"SCORE", "9000"}},
         "STAGE_ACHIEVED_FIRST_ADVENTURE", "STAGE", "3",
         {{"DAYS_SINCE_FIRST_LAUNCH", N(5)}, {"EXP", N(120)}, {"DISTANCE", N(845)}, {"CRYSTALS", N(17)},
          {"SCORE", N(9000)}, {"GAMEOVER_BEFORE_WIN", T("2")}},
         {}},
        {"later win", [&] { AnalyticsBackend::StageFinished(3, 1, 2, 3, 4, 3, false, 6, thirdWin); },
         "STAGE_3_FINISHED",
         {{"STARS", "3"}, {"DAYS_SINCE_FIRST_LAUNCH", "6"}, {"EXP", "1"}, {"DISTANCE", "2"}, {"CRYSTALS", "3"},
          {"SCORE", "4"}},
         "STAGE_ACHIEVED_ADVENTURE", "STAGE", "3",
         {{"DAYS_SINCE_FIRST_LAUNCH", N(6)}, {"EXP", N(1)}, {"DISTANCE", N(2)}, {"CRYSTALS", N(3)}, {"SCORE", N(4)},
          {"ACHIEVED_FOR", T("3")}},
         {}},
        {"survival end without a boss", [] { AnalyticsBackend::StageFinished(0, 5, 6, 7, 8, 1, false, 0, {0, 2, 2}); },
         "SURVIVAL_FINISHED",
         {{"BOSS_KILLED", "0"}, {"DAYS_SINCE_FIRST_LAUNCH", "0"}, {"EXP", "5"}, {"DISTANCE", "6"}, {"CRYSTALS", "7"},
          {"SCORE", "8"}},
         "STAGE_ACHIEVED_SURVIVAL", "", "",
         {{"DAYS_SINCE_FIRST_LAUNCH", N(0)}, {"EXP", N(5)}, {"DISTANCE", N(6)}, {"CRYSTALS", N(7)}, {"SCORE", N(8)},
          {"ACHIEVED_FOR", T("2")}},
         {}},
        {"upgrade", [] { AnalyticsBackend::ItemUpgraded("HEALTH", 2, 7, 40); }, "ITEM_UPGRADE_HEALTH",
         {{"UPGRADE_LEVEL", "2"}, {"CRYSTAL_BALANCE", "40"}, {"PLAYER_LEVEL", "7"}}, "UPGRADE", "HEALTH", "2",
         {{"PLAYER_LEVEL", N(7)}, {"CRYSTAL_BALANCE", N(40)}}, {"level:7", "balance:1:40"}},
        {"helmet", [] { AnalyticsBackend::InventoryItemBought("HELMET", "IRON_HELM", 7, 10); },
         "ITEM_INVENTORY_HELMET", {{"ITEM_NAME", "IRON_HELM"}, {"CRYSTAL_BALANCE", "10"}, {"PLAYER_LEVEL", "7"}},
         "INVENTORY", "HELMET", "IRON_HELM", {{"PLAYER_LEVEL", N(7)}, {"CRYSTAL_BALANCE", N(10)}},
         {"level:7", "balance:1:10"}},
        {"revive", [] { AnalyticsBackend::ReviveUsed(3, 9); }, "ITEM_REVIVE_USED",
         {{"REVIVE_NUMBER", "3"}, {"PLAYER_LEVEL", "9"}}, "REVIVE_USED", "REVIVE", "3", {{"PLAYER_LEVEL", N(9)}},
         {"level:9"}},
        {"achievement", [] { AnalyticsBackend::Achievement("RUNNER", 9, 12); }, "ACHIEVEMENTS_RUNNER",
         {{"DAYS_SINCE_FIRST_LAUNCH", "12"}, {"PLAYER_LEVEL", "9"}}, "ACHIEVEMENT_COMPLETE", "ACHIEVEMENT_NAME",
         "RUNNER", {{"DAYS_SINCE_FIRST_LAUNCH", N(12)}, {"PLAYER_LEVEL", N(9)}}, {"level:9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New fakes for each case, so the counts of one event below are not raised by earlier
        // cases.
        testsupport::ScopedFakeClients clients;
        c.send();
        // ASSERT, because the next lines index element 0. A failure here leaves the whole test, so
        // the cases after it do not run.
        ASSERT_EQ(clients.analytics.events.size(), 1u);
        EXPECT_EQ(clients.analytics.events[0].name, c.analyticsName);
        // The whole map is compared, so an extra parameter fails the case just like a missing or
        // wrong one.
        EXPECT_EQ(clients.analytics.events[0].params, c.analyticsParams);
        ASSERT_EQ(clients.ads.events.size(), 1u);
        EXPECT_EQ(clients.ads.events[0].name, c.adsName);
        EXPECT_EQ(clients.ads.events[0].paramName, c.adsParamName);
        EXPECT_EQ(clients.ads.events[0].paramValue, c.adsParamValue);
        EXPECT_EQ(clients.ads.events[0].variables, c.adsVariables);
        // The ads event must come before the level and balance updates. The upgrade case expects
        // event:UPGRADE, then level:7, then balance:1:40.
        std::vector<std::string> expectedCalls = {"event:" + c.adsName};
        expectedCalls.insert(expectedCalls.end(), c.adsCalls.begin(), c.adsCalls.end());
        EXPECT_EQ(clients.ads.calls, expectedCalls);
    }
}

TEST(AnalyticsBackend, MissingClientsAreSkipped) {
    testsupport::ScopedFakeClients clients;
    // The fakes stay alive but are no longer registered, so the first one's empty list below shows
    // that nothing reached it. Getting past both calls without a crash is the other half of the
    // test.
    platform::Clients() = {};
    AnalyticsBackend::SessionStart(1);
    AnalyticsBackend::ReviveUsed(1, 1);
    EXPECT_TRUE(clients.analytics.events.empty());
}
