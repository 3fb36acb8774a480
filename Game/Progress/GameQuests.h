#pragma once
// The player's survival quests: at most three active tasks drawn from 30 templates and grown with
// the quest tier. The run reports progress and failures (only while tracking, i.e. in survival
// runs); completing or failing a quest fires an event. Kept in "quests.cloud" on the device only.
//
// Kinds: 0 total distance (whole units) | 1 run distance | 2-5 run distance, failed by picking a
// crystal / a hit / a kill / blocking | 6 total score | 7 run score | 8 total crystals | 9 total
// bonuses | 10 run crystals | 11 run bonuses | 12-24 kills of orc, goblin, troll, ogre, skeletal
// ogre, skeleton, zombie, dark eldar, dark knight, yeti, gargoyle, ranged wasp, melee wasp |
// 25 boss kills | 26 kills | 27 run boss kills | 28 run kills | 29 resurrections.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Progress/ISynchronizable.h"
#include "Game/Progress/Quest.h"

namespace game {

class GameQuests : public ISynchronizable {
public:
    using Params = CloudCollection<QuestID, Quest, QuestConvertor>;
    using Values = CloudCollection<QuestID, float, FloatConvertor<QuestID, 31, 0>>;
    using Handler = std::function<void(GameQuests&, QuestID)>;
    static constexpr int kSlots = 3;

    static GameQuests& Instance();
    static void DestroyInstance();

    GameQuests();

    // Throws "Template not exist." for a kind without a template.
    const QuestTemplate& GetTemplate(QuestID id) const;
    QuestTemplate PickTemplate(int32_t tier, int32_t bestDistance, QuestID excluded) const;
    // Fills the free slots; the last quest added, or -1. Does not save.
    int32_t FillSlots(int32_t tier, int32_t bestDistance, QuestID excluded);
    int32_t GetFreeSlot() const;

    void OnGameStart();
    // The run sets and adds to several kinds every step, most of them not among the active
    // quests: those are turned away here, before any lookup.
    void Set(QuestID id, float value) {
        if (m_tracking && IsActive(id)) SetActive(id, value);
    }
    void Add(QuestID id, float amount) {
        if (m_tracking && IsActive(id)) SetActive(id, Get(id) + amount);
    }
    void SetFailed(QuestID id);
    float Get(QuestID id) const;
    // Whether the kind is among the active quests.
    bool IsActive(QuestID id) const {
        const auto bit = static_cast<uint32_t>(id);
        return bit < 64 ? ((ActiveKinds() >> bit) & 1u) != 0 : m_params->Contains(id);
    }
    // Whether progress set now would reach any of the kinds (bit n for kind n): false while not
    // tracking or when none of them is active.
    bool TracksAny(std::uint64_t kinds) const { return m_tracking && (ActiveKinds() & kinds) != 0; }
    static constexpr std::uint64_t KindBit(QuestID id) { return std::uint64_t{1} << static_cast<uint32_t>(id); }
    // Throws "Quest not exist." for a kind that is not active.
    bool IsFailed(QuestID id) const;
    void SetSlot(QuestID id, int32_t slot);
    Quest ReplaceQuest(QuestID old, int32_t tier, int32_t bestDistance);

    void SetTracking(bool tracking) { m_tracking = tracking; }
    bool IsTracking() const { return m_tracking; }
    void SetCompletedHandler(Handler handler) { m_onCompleted = std::move(handler); }
    void SetFailedHandler(Handler handler) { m_onFailed = std::move(handler); }

    const Params& GetActive() const { return *m_params; }

    CloudStorage* GetStorage() override { return &m_storage; }
    void OnCloudData(const Json::Value&) override {}
    void OnSynchronized() override {}

private:
    void DropQuestsWithoutTemplate();
    void SetActive(QuestID id, float value);
    void RebuildActive() const;
    // The active kinds below 64, one bit each.
    std::uint64_t ActiveKinds() const {
        if (m_active.changes != m_params->Params::ChangeCount() || m_active.size != m_params->Size()) RebuildActive();
        return m_active.kinds;
    }

    // The active kinds below 64 as bits, built again when the collection's change count or its
    // size moved (every insertion counts as a change; an Erase does not, but it shrinks the map).
    struct ActiveKindBits {
        std::uint64_t kinds = 0;
        std::uint64_t changes = ~std::uint64_t{0};
        size_t size = 0;
    };

    CloudStorage m_storage;
    // What the run's feeds read every step (tracking, the active kinds, the collections) shares
    // one line.
    alignas(64) Params* m_params;
    Values* m_values;
    bool m_tracking = false;
    mutable ActiveKindBits m_active;
    std::map<QuestID, QuestTemplate> m_templates;
    Handler m_onCompleted;
    Handler m_onFailed;
};

}  // namespace game
