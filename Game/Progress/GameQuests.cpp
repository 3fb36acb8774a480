/*
 * Keeps the player's quests filled up to kSlots and follows their progress. Quest records sit in
 * m_params and their progress values in m_values, both in one storage. New quests are drawn at
 * random from fixed templates, never from a group already held. During a run SetActive and
 * SetFailed update a quest and then tell a listener; OnGameStart clears the one-run quests for the
 * next run, and ReplaceQuest swaps a quest for a new one.
 */
#include "Game/Progress/GameQuests.h"

#include <stdexcept>

#include "Game/Foundation/Random.h"
#include "Game/Progress/Inventory.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {

std::unique_ptr<GameQuests>& Slot() {
    static std::unique_ptr<GameQuests> instance;
    return instance;
}

// The columns of kTemplates in order: row 0 gives a threshold range of 1000 to 2000 with step 50,
// not bound to one run, in group 0.
struct Row {
    int32_t id, min, max, step;
    bool oneRun;
    int32_t group;
    float reward, growth;
};

constexpr Row kTemplates[] = {
    {0, 1000, 2000, 50, false, 0, 0.166f, 1000}, {1, 200, 400, 20, true, 1, 0.3f, 200},
    {2, 50, 100, 10, true, 1, 5, 10},            {3, 50, 100, 10, true, 1, 3, 20},
    {4, 50, 100, 10, true, 1, 3, 20},            {5, 50, 100, 10, true, 1, 3, 20},
    {6, 2000, 4000, 50, false, 2, 0.08f, 2000},  {7, 200, 400, 50, true, 3, 0.42f, 200},
    {8, 500, 1000, 50, false, 4, 0.16f, 500},    {9, 10, 20, 1, false, 4, 8, 10},
    {10, 50, 100, 10, true, 5, 1.6f, 50},        {11, 1, 2, 1, true, 5, 80, 1},
    {12, 10, 20, 1, false, 6, 20, 5},            {13, 10, 20, 1, false, 6, 20, 5},
    {14, 10, 20, 1, false, 6, 20, 5},            {15, 10, 20, 5, false, 6, 20, 5},
    {16, 10, 20, 1, false, 6, 20, 5},            {17, 10, 20, 1, false, 6, 20, 5},
    {18, 10, 20, 1, false, 6, 20, 5},            {19, 5, 10, 1, false, 6, 50, 2},
    {20, 5, 10, 1, false, 6, 50, 2},             {21, 5, 10, 1, false, 6, 50, 2},
    {22, 5, 10, 1, false, 6, 25, 5},             {23, 5, 10, 1, false, 6, 40, 2},
    {24, 5, 10, 1, false, 6, 40, 2},             {25, 2, 4, 1, false, 6, 80, 2},
    {26, 10, 20, 10, false, 6, 9, 20},           {27, 1, 2, 1, true, 7, 150, 0.5f},
    {28, 5, 10, 1, true, 7, 16, 10},             {29, 1, 2, 50, false, 8, 600, 1},
};

const Quest kEmptyQuest{};

}  // namespace

GameQuests& GameQuests::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameQuests>();
    return *slot;
}

void GameQuests::DestroyInstance() { Slot().reset(); }

GameQuests::GameQuests() : m_storage("quests.cloud") {
    m_params = m_storage.Add(std::make_unique<Params>("quest_params"));
    m_values = m_storage.Add(std::make_unique<Values>("quest_values"));
    m_storage.LoadLocal();
    for (const Row& r : kTemplates) {
        QuestTemplate t;
        t.id = static_cast<QuestID>(r.id);
        t.thresholdMin = r.min;
        t.thresholdMax = r.max;
        t.step = r.step;
        t.oneRun = r.oneRun;
        t.group = r.group;
        t.rewardFactor = r.reward;
        t.growth = r.growth;
        m_templates[t.id] = t;
    }
    // Must follow the loop above, since a loaded quest is judged by whether m_templates has its
    // id.
    DropQuestsWithoutTemplate();
}

void GameQuests::DropQuestsWithoutTemplate() {
    // A damaged file can name a quest kind that has no template (30, 31, ...): such a quest could
    // never be shown or drawn against, and every later draw would fail on it. It is dropped, so
    // that its slot is filled again.
    std::vector<QuestID> broken;
    // The ids are gathered first and changed afterwards, so the collection is not altered while
    // the loop walks it.
    for (const auto& [id, quest] : *m_params)
        if (!m_templates.count(id)) broken.push_back(id);
    for (QuestID id : broken) {
        m_params->Set(id, kEmptyQuest, kEmptyQuest);
        m_values->Erase(id);
        ReportErrorToPlatform(std::runtime_error("quest without template dropped: " + std::to_string(id)),
                              "Loading quests", "GameQuests::GameQuests", __LINE__);
    }
    // A record is found by its key; one whose own kind says otherwise (a damaged file) would be shown
    // and paid as a kind that may have no template. The key stands.
    std::vector<QuestID> mismatched;
    for (const auto& [id, quest] : *m_params)
        if (quest.id != id) mismatched.push_back(id);
    for (QuestID id : mismatched) {
        m_params->Update(id, [id](Quest& q) {
            q.id = id;
            return true;
        });
        ReportErrorToPlatform(std::runtime_error("quest record of another kind taken as " + std::to_string(id)),
                              "Loading quests", "GameQuests::GameQuests", __LINE__);
    }
}

const QuestTemplate& GameQuests::GetTemplate(QuestID id) const {
    auto it = m_templates.find(id);
    if (it == m_templates.end()) throw "Template not exist.";
    return it->second;
}

QuestTemplate GameQuests::PickTemplate(int32_t tier, int32_t bestDistance, QuestID excluded) const {
    // The only way out is a draw that passes every test, so at least one template outside the
    // excluded and held ones must be able to pass.
    for (;;) {
        const auto k = static_cast<QuestID>(Random::Int(0, 30));
        if (k == excluded || m_params->Contains(k)) continue;
        auto found = m_templates.find(k);
        const QuestTemplate t = found != m_templates.end() ? found->second : QuestTemplate{k};
        // Too low a tier or distance is forgiven when the template names a product and the
        // inventory holds at least one.
        if (t.minTier > tier || t.minDistance > bestDistance) {
            if (t.requiredProduct == ProductNone) continue;
            if (Inventory::Instance().GetCount(t.requiredProduct) < 1) continue;
        }
        bool sameGroup = false;
        // With quest 12 held, every template from 12 to 26 is ruled out, as they share group 6.
        for (const auto& [id, quest] : *m_params) sameGroup = sameGroup || GetTemplate(id).group == t.group;
        if (sameGroup) continue;
        return t;
    }
}

// Returns the id of the last quest added, or -1 when the slots were already full.
int32_t GameQuests::FillSlots(int32_t tier, int32_t bestDistance, QuestID excluded) {
    int32_t last = -1;
    while (m_params->Size() < kSlots) {
        const QuestTemplate t = PickTemplate(tier, bestDistance, excluded);
        const Quest q(t.id, t, tier, GetFreeSlot());
        m_params->Set(t.id, q, kEmptyQuest);
        last = t.id;
    }
    return last;
}

// Gives the lowest slot no quest uses: 1 when 0 is taken and 1 is free. Stored numbers out of
// range are ignored, and 0 comes back when all are taken.
int32_t GameQuests::GetFreeSlot() const {
    bool used[kSlots] = {};
    for (const auto& [id, quest] : *m_params)
        if (quest.slot >= 0 && quest.slot < kSlots) used[quest.slot] = true;
    for (int32_t s = 0; s < kSlots; ++s)
        if (!used[s]) return s;
    return 0;
}

void GameQuests::OnGameStart() {
    std::vector<QuestID> ids;
    for (const auto& [id, quest] : *m_params) ids.push_back(id);
    for (QuestID id : ids) {
        // Quests that count over several runs keep both their value and their failed mark.
        if (!GetTemplate(id).oneRun) continue;
        m_values->Erase(id);
        m_params->Update(id, [](Quest& q) {
            q.failed = false;
            return true;
        });
    }
}

void GameQuests::RebuildActive() const {
    std::uint64_t kinds = 0;
    for (const auto& [id, quest] : *m_params) {
        // A negative id becomes a large unsigned number and fails the range test, which also keeps
        // the shift below 64. Id 5 sets bit 5, the value 32.
        const auto bit = static_cast<uint32_t>(id);
        if (bit < 64) kinds |= std::uint64_t{1} << bit;
    }
    m_active.kinds = kinds;
    m_active.changes = m_params->ChangeCount();
    // Erasures do not raise the change count, so the size is kept beside it to show them.
    m_active.size = m_params->Size();
}

void GameQuests::SetActive(QuestID id, float value) {
    const float old = Get(id);
    bool completedNow = false;
    m_params->Update(id, [&](Quest& q) {
        // Progress stops once the old value satisfies the quest or the quest has failed, so
        // further values in the run do not report the completion again.
        if (q.IsSatisfied(old) || q.failed) return false;
        // With threshold2 at -1 the value is capped: threshold 1000 and value 1003 store 1000.
        if (q.threshold2 == -1 && value > static_cast<float>(q.threshold)) value = static_cast<float>(q.threshold);
        const bool satisfied = q.IsSatisfied(value);
        // The run sets its distance and score quests every step: the same value again marks
        // nothing for saving.
        if (value == old && q.completed == satisfied) return false;
        if (value != old) m_values->Set(id, value, 0.f);
        // The progress lives in the values: the quest itself changes only when its completion
        // does. Counted as a change of the quests every step, it had the active kinds rebuilt
        // at every step of a run.
        const bool changed = q.completed != satisfied;
        // Worked out anew each time: a one-run quest completed in an earlier run had its value
        // erased, so a new value that falls short takes the completion back.
        q.completed = satisfied;
        completedNow = q.completed;
        return changed;
    });
    // Called after Update has returned, so a listener that replaces the quest does not alter the
    // collection in the middle of the change.
    if (completedNow && m_onCompleted) m_onCompleted(*this, id);
}

void GameQuests::SetFailed(QuestID id) {
    if (!m_tracking) return;
    const float old = Get(id);
    bool failedNow = false;
    m_params->Update(id, [&](Quest& q) {
        if (q.IsSatisfied(old)) return false;
        // Only the first failure reaches the listener; later calls find the mark already set.
        failedNow = !q.failed;
        q.failed = true;
        return true;
    });
    if (failedNow && m_onFailed) m_onFailed(*this, id);
}

float GameQuests::Get(QuestID id) const { return m_values->Get(id, 0.f); }

// Unlike Get, which gives 0 for a quest without a value, this throws when the quest is not held.
bool GameQuests::IsFailed(QuestID id) const {
    auto it = m_params->Entries().find(id);
    if (it == m_params->Entries().end()) throw "Quest not exist.";
    return it->second.failed;
}

void GameQuests::SetSlot(QuestID id, int32_t slot) {
    m_params->Update(id, [slot](Quest& q) {
        if (q.slot == slot) return false;
        q.slot = slot;
        return true;
    });
}

// The old quest goes first to free its place, and is passed on as excluded so that it cannot be
// drawn straight back. One save covers both collections. When nothing was added, -1 is looked up
// and the empty quest is the fallback.
Quest GameQuests::ReplaceQuest(QuestID old, int32_t tier, int32_t bestDistance) {
    m_params->Erase(old);
    m_values->Erase(old);
    const int32_t added = FillSlots(tier, bestDistance, old);
    m_storage.SaveLocal(false);
    return m_params->Get(static_cast<QuestID>(added), kEmptyQuest);
}

}  // namespace game
