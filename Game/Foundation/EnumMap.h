#pragma once
// A two-way map between the names and the values of one enumeration, built once from the
// enumeration's name table (names in value order) and never changed afterwards.
#include <map>
#include <string>
#include <vector>

namespace game {

template <class T>
class EnumMap {
public:
    // Maps first..last (both included) to names[0..last-first]. first == last + 1 gives an
    // empty map; names beyond the range are ignored.
    EnumMap(T first, T last, const std::vector<std::string>& names) {
        const long long lo = static_cast<long long>(first);
        const long long hi = static_cast<long long>(last);
        for (long long v = lo; v <= hi; ++v) {
            const auto k = static_cast<size_t>(v - lo);
            if (k >= names.size()) break;  // a short table: the missing values stay unnamed
            const T value = static_cast<T>(v);
            m_nameToValue[names[k]] = value;
            m_valueToName[value] = names[k];
        }
    }

    // The name stored for the value, or the default.
    std::string GetName(T value, const std::string& defaultName) const {
        auto it = m_valueToName.find(value);
        return it != m_valueToName.end() ? it->second : defaultName;
    }

    // The value stored for the name (matched byte for byte, case-sensitive), or the default.
    T GetValue(const std::string& name, T defaultValue) const {
        auto it = m_nameToValue.find(name);
        return it != m_nameToValue.end() ? it->second : defaultValue;
    }

    size_t Size() const { return m_valueToName.size(); }

private:
    std::map<std::string, T> m_nameToValue;
    std::map<T, std::string> m_valueToName;
};

}  // namespace game
