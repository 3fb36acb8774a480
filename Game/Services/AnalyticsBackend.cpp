/*
 * Turns each happening into one event for the analytics client and one for the ads client. The
 * first gets the varying part, such as the stage number or the item, inside the event name and
 * text parameters; the second gets a fixed name with that part as a parameter beside it. The
 * helpers above the class methods look up their client at each call and do nothing when it is
 * null, so either client works without the other.
 */
#include "Game/Services/AnalyticsBackend.h"

#include "Game/Foundation/StringUtils.h"
#include "Platform/ServiceClients.h"
#include "Platform/Services/AdsClient.h"
#include "Platform/Services/AnalyticsClient.h"

namespace game {
namespace {

using platform::AdsVariables;
using platform::TextParams;

// The ads client counts crystals in currency 1.
constexpr int kCrystalCurrency = 1;

std::string Text(int value) { return StringUtils::IntToString(value); }
// Widens to long long for the ads variables, which take text values as well as numbers.
long long Number(int value) { return value; }

void LogAnalytics(const std::string& name, const TextParams& params) {
    if (auto* client = platform::Clients().analytics) client->LogEvent(name, params);
}

void LogAds(const std::string& name, const std::string& paramName, const std::string& paramValue,
            const AdsVariables& variables) {
    // Callers with no parameter to send pass an empty name and an empty value.
    if (auto* client = platform::Clients().ads) client->LogEvent(name, paramName, paramValue, variables);
}

void AdsLevel(int playerLevel) {
    if (auto* client = platform::Clients().ads) client->SetPlayerLevel(playerLevel);
}

void AdsBalance(int crystals) {
    if (auto* client = platform::Clients().ads) client->SetCurrencyBalance(kCrystalCurrency, crystals);
}

}  // namespace

// The balance goes out twice to the ads client: as a variable of the event and as the currency
// balance it keeps for the player.
void AnalyticsBackend::SessionStart(int crystals) {
    LogAnalytics("SESSION_START", {{"CRYSTAL_BALANCE", Text(crystals)}});
    LogAds("SESSION_START", "", "", {{"CRYSTAL_BALANCE", Number(crystals)}});
    AdsBalance(crystals);
}

void AnalyticsBackend::StageStarted(int key, int playerLevel, bool first, int days, const LevelAnalytics&) {
    const std::string suffix = first ? "_FIRST" : "";
    TextParams params = {{"DAYS_SINCE_FIRST_LAUNCH", Text(days)}, {"PLAYER_LEVEL", Text(playerLevel)}};
    AdsVariables variables = {{"DAYS_SINCE_FIRST_LAUNCH", Number(days)}, {"PLAYER_LEVEL", Number(playerLevel)}};
    // Key 3 on its first start logs "STAGE_3_STARTED_FIRST" to analytics, and
    // "STAGE_STARTED_FIRST_ADVENTURE" with STAGE = "3" to ads. Key 0 has no stage number, so
    // survival sends no parameter.
    if (key >= 1) {
        LogAnalytics("STAGE_" + Text(key) + "_STARTED" + suffix, params);
        LogAds(first ? "STAGE_STARTED_FIRST_ADVENTURE" : "STAGE_STARTED_ADVENTURE", "STAGE", Text(key), variables);
    } else {
        LogAnalytics("SURVIVAL_STARTED" + suffix, params);
        LogAds(first ? "STAGE_STARTED_FIRST_SURVIVAL" : "STAGE_STARTED_SURVIVAL", "", "", variables);
    }
    AdsLevel(playerLevel);
}

// Analytics calls this only for wins, with the record already counting the present one. No player
// level comes in, so unlike StageStarted it does not update the level at the ads client.
void AnalyticsBackend::StageFinished(int key, int experience, int distance, int crystals, int score, int result,
                                     bool first, int days, const LevelAnalytics& record) {
    const std::string suffix = first ? "_FIRST" : "";
    TextParams params = {{"DAYS_SINCE_FIRST_LAUNCH", Text(days)},
                         {"EXP", Text(experience)},
                         {"DISTANCE", Text(distance)},
                         {"CRYSTALS", Text(crystals)},
                         {"SCORE", Text(score)}};
    AdsVariables variables = {{"DAYS_SINCE_FIRST_LAUNCH", Number(days)},
                              {"EXP", Number(experience)},
                              {"DISTANCE", Number(distance)},
                              {"CRYSTALS", Number(crystals)},
                              {"SCORE", Number(score)}};
    if (key >= 1) {
        params["STARS"] = Text(result);
        // Failures are reported with the first win only. After two failures and a win, NUM_FAILED
        // and GAMEOVER_BEFORE_WIN are both "2"; the next win sends ACHIEVED_FOR = "2" instead, the
        // number of wins so far.
        if (first) params["NUM_FAILED"] = Text(record.failures);
        LogAnalytics("STAGE_" + Text(key) + "_FINISHED" + suffix, params);
        if (first)
            variables["GAMEOVER_BEFORE_WIN"] = Text(record.failures);
        else
            variables["ACHIEVED_FOR"] = Text(record.successes);
        LogAds(first ? "STAGE_ACHIEVED_FIRST_ADVENTURE" : "STAGE_ACHIEVED_ADVENTURE", "STAGE", Text(key), variables);
    } else {
        // Undoes the 1 that OnSurvivalFinished added: three bosses arrive as result 4 and are sent
        // as "3".
        params["BOSS_KILLED"] = Text(result - 1);
        LogAnalytics("SURVIVAL_FINISHED" + suffix, params);
        // Survival sends the win count on the first run too, where an adventure stage would send
        // its failures.
        variables["ACHIEVED_FOR"] = Text(record.successes);
        LogAds(first ? "STAGE_ACHIEVED_FIRST_SURVIVAL" : "STAGE_ACHIEVED_SURVIVAL", "", "", variables);
    }
}

void AnalyticsBackend::ItemUpgraded(const std::string& name, int upgradeLevel, int playerLevel, int crystals) {
    LogAnalytics("ITEM_UPGRADE_" + name, {{"UPGRADE_LEVEL", Text(upgradeLevel)},
                                          {"CRYSTAL_BALANCE", Text(crystals)},
                                          {"PLAYER_LEVEL", Text(playerLevel)}});
    // The item is the parameter's name here and its new level the value, while the analytics event
    // carries the item in its own name.
    LogAds("UPGRADE", name, Text(upgradeLevel), {{"PLAYER_LEVEL", Number(playerLevel)}, {"CRYSTAL_BALANCE", Number(crystals)}});
    AdsLevel(playerLevel);
    AdsBalance(crystals);
}

void AnalyticsBackend::InventoryItemBought(const std::string& kind, const std::string& itemName, int playerLevel,
                                           int crystals) {
    LogAnalytics("ITEM_INVENTORY_" + kind, {{"ITEM_NAME", itemName},
                                            {"CRYSTAL_BALANCE", Text(crystals)},
                                            {"PLAYER_LEVEL", Text(playerLevel)}});
    // The kind is the parameter's name and the item its value, so purchases share one event name
    // at the ads client.
    LogAds("INVENTORY", kind, itemName, {{"PLAYER_LEVEL", Number(playerLevel)}, {"CRYSTAL_BALANCE", Number(crystals)}});
    AdsLevel(playerLevel);
    AdsBalance(crystals);
}

void AnalyticsBackend::ReviveUsed(int count, int playerLevel) {
    LogAnalytics("ITEM_REVIVE_USED", {{"REVIVE_NUMBER", Text(count)}, {"PLAYER_LEVEL", Text(playerLevel)}});
    LogAds("REVIVE_USED", "REVIVE", Text(count), {{"PLAYER_LEVEL", Number(playerLevel)}});
    // A revive carries no crystal count, so only the level is updated.
    AdsLevel(playerLevel);
}

void AnalyticsBackend::Achievement(const std::string& name, int playerLevel, int days) {
    // The achievement's name becomes part of the event name here, but a parameter value for the
    // ads client.
    LogAnalytics("ACHIEVEMENTS_" + name, {{"DAYS_SINCE_FIRST_LAUNCH", Text(days)}, {"PLAYER_LEVEL", Text(playerLevel)}});
    LogAds("ACHIEVEMENT_COMPLETE", "ACHIEVEMENT_NAME", name,
           {{"DAYS_SINCE_FIRST_LAUNCH", Number(days)}, {"PLAYER_LEVEL", Number(playerLevel)}});
    AdsLevel(playerLevel);
}

}  // namespace game
