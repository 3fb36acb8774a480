/*
 * Counts a level record's stars and converts the record to and from its saved JSON form. Both
 * directions must use the same member names, and the run's flags and bonuses are left out, so a
 * loaded record has them empty.
 */
#include "Game/Progress/LevelProgress.h"

#include <bitset>

#include "Game/Settings/CloudConvertors.h"
#include "Game/Utils/JsonCompat.h"

namespace game {

// One star per set goal bit, whatever the higher bits hold: quest 5 (bits 0 and 2) gives 2 stars.
int LevelProgress::Stars() const { return static_cast<int>(std::bitset<3>(quest & kGoalBits).count()); }

int32_t LevelConvertor::KeyFromJson(const Json::Value& name) const { return cloud_detail::IntFromJson(name, 0); }

LevelProgress LevelConvertor::ValueFromJson(const Json::Value& value) const {
    LevelProgress r;
    r.state = json::Member(value, "state").asInt();
    // Read as 64 bits and then narrowed, so a larger number keeps its low 32 bits.
    r.score = static_cast<uint32_t>(json::Member(value, "score").asUInt64());
    r.time = json::Member(value, "time").asFloat();
    r.threshold = json::Member(value, "threshold").asUInt();
    r.quest = static_cast<uint32_t>(json::Member(value, "quest").asUInt64());  // the whole word, so a record reads back as written
    return r;
}

std::string LevelConvertor::KeyToJson(int32_t key) const { return StringUtils::IntToString(key); }

Json::Value LevelConvertor::ValueToJson(const LevelProgress& value) const {
    Json::Value v(Json::objectValue);
    v["state"] = value.state;
    v["score"] = static_cast<Json::UInt64>(value.score);
    v["time"] = static_cast<double>(value.time);
    v["threshold"] = value.threshold;
    v["quest"] = static_cast<Json::UInt64>(value.quest);
    return v;
}

}  // namespace game
