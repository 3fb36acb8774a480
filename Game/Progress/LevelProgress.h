#pragma once
// One adventure level's record: locked/unlocked/open/completed, best score and time, the best goal
// value, and the three goals achieved (one star each). The run fills the memory-only members.
#include <cstdint>
#include <map>
#include <string>

#include <json/json.h>

namespace game {

struct LevelProgress {
    static constexpr int32_t kLocked = 0;
    static constexpr int32_t kOpen = 1;
    static constexpr int32_t kCompleted = 2;
    static constexpr int32_t kUnlocked = 3;  // unlocked, not yet shown as open on the map
    static constexpr uint32_t kGoalBits = 7;

    int32_t state = kLocked;
    uint32_t score = 0;
    float time = 0.f;  // seconds of the best completion
    uint32_t threshold = 0;  // best value reached for the goal, percent
    uint32_t quest = 0;      // bits 0-2: goals achieved

    // Memory only (never saved): what the running level achieved.
    uint32_t resultFlags = 0;   // bit 0 finished, 1 in time, 2 goal reached
    uint32_t failureFlags = 0;  // bit 1 time passed, 2 goal broken (7 on death)
    std::map<int32_t, int32_t> bonuses;  // 0 finished, 1 in time, 2 goal -> bonus points

    int Stars() const;
    // State, score, time, threshold and the goal bits; nothing else.
    bool operator==(const LevelProgress& other) const {
        return state == other.state && score == other.score && time == other.time && threshold == other.threshold &&
               (quest & kGoalBits) == (other.quest & kGoalBits);
    }
};

// Converts the "levels" collection: level index as decimal text (0 when unreadable) to the record
// object {"state", "score", "time", "threshold", "quest"} of JSON numbers.
struct LevelConvertor {
    int32_t KeyFromJson(const Json::Value& name) const;
    // Throws for members of another type and for a record that is neither an object nor null.
    LevelProgress ValueFromJson(const Json::Value& value) const;
    std::string KeyToJson(int32_t key) const;
    Json::Value ValueToJson(const LevelProgress& value) const;
};

}  // namespace game
