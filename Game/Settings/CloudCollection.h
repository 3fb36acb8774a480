#pragma once
// An ordered map from Key to Value that is a cloud collection. The Convertor turns keys into JSON
// member names and values into JSON values and back (see CloudConvertors.h).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "Game/Settings/ICloudCollection.h"
#include "Game/Utils/JsonCompat.h"

namespace game {

namespace cloud_detail {
// Calls fn(name, value) for each member of an object in ascending byte order of the names; nothing
// for null; anything else is not a collection and throws.
template <class Fn>
void ForEachMember(const Json::Value& object, Fn&& fn) {
    if (object.isNull()) return;
    if (!object.isObject()) throw std::runtime_error("Value is not an object");
    for (const auto& name : object.getMemberNames()) fn(Json::Value(name), object[name]);
}
}  // namespace cloud_detail

template <class Key, class Value, class Convertor>
class CloudCollection : public ICloudCollection {
public:
    using Map = std::map<Key, Value>;

    explicit CloudCollection(std::string name) : m_name(std::move(name)) {}

    // ---- ICloudCollection ----
    std::string GetName() const override { return m_name; }

    void Load(const Json::Value& object) override {
        cloud_detail::ForEachMember(json::Member(object, kEntries), [this](const Json::Value& name, const Json::Value& v) {
            Value value = m_convertor.ValueFromJson(v);
            m_entries[m_convertor.KeyFromJson(name)] = std::move(value);
        });
        SetNeedsSync(json::AsBool(json::Member(object, kNeedsSync)));
        ++m_changes;
    }

    void Save(Json::Value& object) const override {
        Json::Value entries;  // stays null when the map is empty
        for (const auto& [key, value] : m_entries) entries[m_convertor.KeyToJson(key)] = m_convertor.ValueToJson(value);
        if (!entries.isNull()) object[kEntries] = entries;
        object[kNeedsSync] = m_needsSync;
    }

    void Clear() override {
        m_entries.clear();
        m_dirty = true;
        m_needsSync = true;
        ++m_changes;
    }

    bool IsDirty() const override { return m_dirty; }
    bool NeedsSync() const override { return m_needsSync; }
    void ResetDirty() override { m_dirty = false; }
    void ResetNeedsSync() override { m_needsSync = false; }

    void Replace(const Json::Value& object) override {
        Map taken;
        if (!object.isNull()) {
            cloud_detail::ForEachMember(json::Member(object, kEntries), [&](const Json::Value& name, const Json::Value& v) {
                Value value = m_convertor.ValueFromJson(v);
                taken[m_convertor.KeyFromJson(name)] = std::move(value);
            });
        }
        m_entries.swap(taken);
        m_dirty = true;
        ++m_changes;
    }

    std::uint64_t ChangeCount() const override { return m_changes; }

    // ---- entries ----
    // The stored value, or `fallback` when the key is absent.
    Value Get(const Key& key, const Value& fallback) const {
        auto it = m_entries.find(key);
        return it != m_entries.end() ? it->second : fallback;
    }
    bool Contains(const Key& key) const { return m_entries.count(key) != 0; }

    // Stores a value; the default stands for "absent", so storing it removes the key. Returns true
    // when a present key was removed, false for the default on an absent key, else the dirty flag.
    bool Set(const Key& key, const Value& value, const Value& defaultValue) {
        auto it = m_entries.find(key);
        if (value == defaultValue) {
            if (it == m_entries.end()) return false;
            m_entries.erase(it);
            m_dirty = true;
            m_needsSync = true;
            ++m_changes;
            return true;
        }
        const bool changed = m_dirty || it == m_entries.end() || !(it->second == value);
        if (it == m_entries.end()) m_entries.emplace(key, value);
        else it->second = value;
        m_dirty = changed;
        if (changed) {
            m_needsSync = true;
            ++m_changes;
        }
        return m_dirty;
    }

    // Removes the key; no flag changes.
    void Erase(const Key& key) { m_entries.erase(key); }

    // Calls fn (bool(Value&)) on the stored value of a present key; when fn reports a change, both
    // flags rise and the result is true; otherwise the result is the dirty flag. Absent key: false,
    // fn not called. A template, not a std::function: the quests call it every level step.
    template <class Fn>
    bool Update(const Key& key, Fn&& fn) {
        auto it = m_entries.find(key);
        if (it == m_entries.end()) return false;
        if (fn(it->second)) {
            m_dirty = true;
            m_needsSync = true;
            ++m_changes;
            return true;
        }
        return m_dirty;
    }

    const Map& Entries() const { return m_entries; }
    typename Map::const_iterator begin() const { return m_entries.begin(); }
    typename Map::const_iterator end() const { return m_entries.end(); }
    size_t Size() const { return m_entries.size(); }

private:
    static constexpr const char* kEntries = "a";
    static constexpr const char* kNeedsSync = "rep";

    void SetNeedsSync(bool value) { m_needsSync = value; }

    Map m_entries;
    Convertor m_convertor;
    std::string m_name;
    bool m_dirty = false;
    bool m_needsSync = false;
    std::uint64_t m_changes = 0;
};

}  // namespace game
