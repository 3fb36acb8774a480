/*
 * Draws a survival quest's target from its template, judges values against it, prices the reward
 * and converts the quest to and from JSON. The reward is not stored: GetReward derives it from the
 * thresholds and the template's factor each time.
 */
#include "Game/Progress/Quest.h"

#include <cmath>

#include "Game/Foundation/Random.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Utils/JsonCompat.h"
#include "Game/Utils/SafeCount.h"

namespace game {
namespace {
// Rounds base + r to the nearest multiple of step, with 2 as the smallest result. Base 1, r 47 and
// step 25 give 48 / 25 = 1.92, rounded to 2, so 50; r 5 would round to 0 and becomes 2. A step
// below 1 counts as 1, which avoids dividing by zero.
int32_t Rounded(float base, int32_t r, int32_t step) {
    if (step <= 0) step = 1;
    const int32_t value = step * static_cast<int32_t>(std::roundf((base + static_cast<float>(r)) / static_cast<float>(step)));
    return value < 2 ? 2 : value;
}
}  // namespace

Quest::Quest(QuestID questId, const QuestTemplate& t, int32_t tier, int32_t slotIndex)
    : id(questId), slot(slotIndex) {
    const float base = t.growth > 0.f ? static_cast<float>(tier) * t.growth : 1.0f;
    threshold = Rounded(base, Random::Int(t.thresholdMin, t.thresholdMax), t.step);
    // A negative bound in the template means no upper end, and threshold2 keeps its default of -1.
    if (t.threshold2Min >= 0 && t.threshold2Max >= 0)
        threshold2 = Rounded(base, Random::Int(t.threshold2Min, t.threshold2Max), t.step);
}

// Both ends of a window count as inside: 100 to 200 accepts 100 and 200.
bool Quest::IsSatisfied(float value) const {
    if (threshold2 == -1) return value >= static_cast<float>(threshold);
    return static_cast<float>(threshold) <= value && value <= static_cast<float>(threshold2);
}

int32_t Quest::GetReward(const Quest& quest) {
    // The thresholds come from the save file and may be any 32-bit numbers.
    const int64_t target = quest.threshold2 >= 1 ? (int64_t(quest.threshold) + quest.threshold2) / 2 : quest.threshold;
    const float factor = GameQuests::Instance().GetTemplate(quest.id).rewardFactor;
    // A window is priced by its midpoint: 100 to 200 with factor 1 gives 150 * 1.5 = 225 crystals.
    return SaturateToInt32(std::roundf(factor * static_cast<float>(target) * 1.5f / 25.f) * 25.f);
}

QuestID QuestConvertor::KeyFromJson(const Json::Value& name) const {
    return static_cast<QuestID>(cloud_detail::IntFromJson(name, QuestNone));
}

Quest QuestConvertor::ValueFromJson(const Json::Value& value) const {
    Quest q;
    // The failure mark belongs to a run, so a loaded quest starts without it.
    q.failed = false;
    q.id = static_cast<QuestID>(json::Member(value, "id").asInt());
    q.threshold = json::Member(value, "th").asInt();
    q.threshold2 = json::Member(value, "th2").asInt();
    q.slot = json::Member(value, "sl").asInt();
    q.completed = json::AsBool(json::Member(value, "com"));
    return q;
}

std::string QuestConvertor::KeyToJson(QuestID key) const { return StringUtils::IntToString(key); }

Json::Value QuestConvertor::ValueToJson(const Quest& value) const {
    Json::Value v(Json::objectValue);
    v["id"] = static_cast<int32_t>(value.id);
    v["th"] = value.threshold;
    v["th2"] = value.threshold2;
    v["sl"] = value.slot;
    v["com"] = value.completed;
    return v;
}

}  // namespace game
