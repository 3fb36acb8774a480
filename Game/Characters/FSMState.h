#pragma once
// One state of a character's state machine: it runs while current, reacts to events and decides
// which states may follow it. Made once per character and reused for every visit, so OnEnter
// resets what one visit needs; the data of a visit arrives untyped and each state knows its type.
#include <cstdint>
#include <memory>
#include <set>

namespace game {

template <typename IdType, typename EventType>
class FSMState {
public:
    explicit FSMState(IdType id) : m_id(id) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // One step while current (seconds).
    virtual void Update(float dt) {}
    // The state became current; its data is already set.
    virtual void OnEnter() {}
    // The state stops being current.
    virtual void OnExit() {}
    virtual ~FSMState() = default;
    // True when the state used the event.
    virtual bool SetEvent(EventType event) { return false; }
    // Whether the machine may leave this state for the target.
    virtual bool CanChangeTo(IdType target) { return HasTransition(target); }

    IdType GetId() const { return m_id; }
    // Filled once when the state is built. The usual ids are one bit each and cost no allocation
    // (every enemy builds nine states); any other id goes to the set.
    void AddTransition(IdType target) {
        if (InMask(target)) m_mask |= Bit(target);
        else Rare().otherTransitions.insert(target);
    }
    // Asked on every change.
    bool HasTransition(IdType target) const {
        if (InMask(target)) return (m_mask & Bit(target)) != 0;
        return m_rare && m_rare->otherTransitions.count(target) != 0;
    }
    // Every target, in id order.
    std::set<IdType> GetTransitions() const {
        std::set<IdType> all;
        for (int64_t i = 0; i < 64; ++i)
            if ((m_mask & (uint64_t{1} << i)) != 0) all.insert(all.end(), static_cast<IdType>(i));
        if (m_rare)
            for (IdType other : m_rare->otherTransitions) all.insert(other);
        return all;
    }

    // Replaces the data of the current visit; null clears it.
    void SetData(const std::shared_ptr<void>& data) {
        if (data || m_rare) Rare().data = data;
    }
    const std::shared_ptr<void>& GetData() const { return m_rare ? m_rare->data : s_noData; }
    template <typename T>
    T* GetDataAs() const { return m_rare ? static_cast<T*>(m_rare->data.get()) : nullptr; }

private:
    static bool InMask(IdType id) { return static_cast<int64_t>(id) >= 0 && static_cast<int64_t>(id) < 64; }
    static uint64_t Bit(IdType id) { return uint64_t{1} << static_cast<int64_t>(id); }

    // Made on the first odd target or the first visit with data. Kept out of the object so the
    // fields a derived state's step reads (its owner, an enemy state's behaviours) share the
    // vtable pointer's cache line.
    struct RareParts {
        std::set<IdType> otherTransitions;   // the targets outside the mask
        std::shared_ptr<void> data;          // the current visit's data
    };
    RareParts& Rare() {
        if (!m_rare) m_rare = std::make_unique<RareParts>();
        return *m_rare;
    }

    static inline const std::shared_ptr<void> s_noData{};

    IdType m_id;
    uint64_t m_mask = 0;                   // the targets 0 to 63
    std::unique_ptr<RareParts> m_rare;
};

// A visit's data record holding one value (a start frame, a flag, a height).
template <typename T>
struct GenericData {
    explicit GenericData(T v) : value(v) {}
    T value;
};

}  // namespace game
