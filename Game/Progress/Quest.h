#pragma once
// One survival quest kind's template and one active quest, with the convertor of the
// "quest_params" collection.
#include <cstdint>
#include <string>

#include <json/json.h>

#include "Game/Foundation/ShopTypes.h"

namespace game {

// Quest kinds 0-29 (what each counts is in GameQuests.h); 30 no quest, 31 an unreadable key.
enum QuestID : int32_t {
    QuestTotalDistance = 0,
    QuestRunDistance = 1,
    QuestRunDistanceNoCrystal = 2,
    QuestRunDistanceNoHit = 3,
    QuestRunDistanceNoKill = 4,
    QuestRunDistanceNoBlock = 5,
    QuestTotalScore = 6,
    QuestRunScore = 7,
    QuestTotalCrystals = 8,
    QuestTotalBonuses = 9,
    QuestRunCrystals = 10,
    QuestRunBonuses = 11,
    QuestKillsFirst = 12,  // 12-24: kills of one enemy kind
    QuestKillsLast = 24,
    QuestBossKills = 25,
    QuestKills = 26,
    QuestRunBossKills = 27,
    QuestRunKills = 28,
    QuestResurrections = 29,
    QuestNone = 30,
    QuestInvalid = 31,
};

struct QuestTemplate {
    QuestID id = QuestNone;
    int32_t thresholdMin = 0;
    int32_t thresholdMax = 0;  // excluded
    int32_t threshold2Min = -1;
    int32_t threshold2Max = -1;
    int32_t minTier = 0;
    int32_t minDistance = 0;
    int32_t step = 1;
    bool oneRun = false;
    int32_t group = 0;  // at most one active quest per group
    EProducts requiredProduct = ProductNone;  // owning it waives the minimums
    float rewardFactor = 0.f;
    float growth = 0.f;  // threshold growth per quest tier
};

struct Quest {
    bool failed = false;  // during the current run; never saved
    QuestID id = QuestNone;
    int32_t threshold = 0;
    int32_t threshold2 = -1;  // upper end of a target window; -1 none
    bool completed = false;
    int32_t slot = 0;

    Quest() = default;
    // A new quest of the template for the tier, with its drawn threshold.
    Quest(QuestID questId, const QuestTemplate& t, int32_t tier, int32_t slotIndex);

    // Whether `value` meets the target.
    bool IsSatisfied(float value) const;
    // Crystals paid for completing it (multiples of 25).
    static int32_t GetReward(const Quest& quest);

    // Quests are the same quest when their kinds are.
    bool operator==(const Quest& other) const { return id == other.id; }
};

// Quest kind as decimal text (30 when unreadable) to {"id", "th", "th2", "sl", "com"}.
struct QuestConvertor {
    QuestID KeyFromJson(const Json::Value& name) const;
    Quest ValueFromJson(const Json::Value& value) const;
    std::string KeyToJson(QuestID key) const;
    Json::Value ValueToJson(const Quest& value) const;
};

}  // namespace game
