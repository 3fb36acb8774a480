#pragma once
// Statistics an earlier version kept in the secure store, one record per name ("stat_" + name +
// "_" + field, each with "_0" appended). The game only reads them once, to move them into the
// character data, and then retires them.
#include <cstdint>
#include <string>

namespace game {

template <class T>
class StatisticItem {
public:
    explicit StatisticItem(std::string name) : m_name(std::move(name)) {}
    virtual ~StatisticItem() = default;

    // Adds one value; returns the new count.
    int Add(T value) {
        if (!m_hasValue) {
            m_min = m_max = m_total = value;
            m_hasValue = m_minChanged = m_maxChanged = true;
        } else {
            if (value < m_min) {
                m_min = value;
                m_minChanged = true;
            }
            if (value > m_max) {
                m_max = value;
                m_maxChanged = true;
            }
            m_total = Accumulate(value);
        }
        m_last = value;
        return ++m_count;
    }
    virtual void OnChanged() {}
    virtual T Accumulate(T value) const = 0;
    virtual T Average() const = 0;
    virtual T Parse(const std::string& text) const = 0;
    virtual std::string Format(T value) const = 0;

    T Min() const { return m_min; }
    T Max() const { return m_max; }
    T Total() const { return m_total; }
    T Last() const { return m_last; }
    int Count() const { return m_count; }
    bool HasValue() const { return m_hasValue; }
    const std::string& Name() const { return m_name; }

protected:
    T m_min{}, m_max{}, m_total{}, m_last{};
    int m_count = 0;
    std::string m_name;
    bool m_hasValue = false;
    bool m_minChanged = false;
    bool m_maxChanged = false;
};

class IntegerStat : public StatisticItem<int32_t> {
public:
    using StatisticItem::StatisticItem;

    int32_t Accumulate(int32_t value) const override { return m_total + value; }
    int32_t Average() const override { return m_count == 0 ? 0 : m_total / m_count; }
    int32_t Parse(const std::string& text) const override;
    std::string Format(int32_t value) const override;

    // Whether the secure store still holds the record (its "inited" key is other than -1).
    static bool Exists(const std::string& name);
    // Reads min, max, total, last and count from the secure store.
    void Load();
    // Marks the record as gone.
    static void Retire(const std::string& name);
};

}  // namespace game
