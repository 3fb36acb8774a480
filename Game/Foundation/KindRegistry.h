#pragma once
// The registry every factory of kinds shares. Each concrete kind registers itself from its own
// source file while statics are initialised: a kind id, a creator, the names (aliases and tags)
// it may be asked for by, and optionally a condition that says whether the kind is available in
// the level being built. The factories themselves name no kind.
//
// `Product` is what the creators make; `CreatorArg` is what they receive (usually a reference to
// the owning pointer of the kind's context record, which the product's constructor takes over;
// whatever the pointer still holds after the call stays the caller's to destroy).
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

template <class Product, class CreatorArg>
class KindRegistry {
public:
    using Creator = std::function<Product*(CreatorArg)>;
    using Condition = std::function<bool()>;

    explicit KindRegistry(bool tracksEnabled = false) : m_tracksEnabled(tracksEnabled) {}
    virtual ~KindRegistry() = default;
    KindRegistry(const KindRegistry&) = delete;
    KindRegistry& operator=(const KindRegistry&) = delete;

    // Lists the id under each name (in registration order, duplicates kept), stores (or replaces)
    // its creator, enables it where the factory tracks that, and stores the condition unless it
    // is empty (an empty one keeps a condition registered earlier). Always true.
    bool Register(int id, const Creator& creator, const std::vector<std::string>& names,
                  const Condition& condition) {
        for (const std::string& name : names) {
            m_names[name].push_back(id);
            std::vector<int>& drawn = m_drawOrder[name];
            drawn.insert(std::upper_bound(drawn.begin(), drawn.end(), id), id);
        }
        m_creators[id] = creator;
        if (m_tracksEnabled) m_enabled[id] = true;
        if (condition) m_conditions[id] = condition;
        return true;
    }

    const std::map<int, Creator>& Creators() const { return m_creators; }
    const std::map<int, Condition>& Conditions() const { return m_conditions; }
    const std::map<std::string, std::vector<int>>& Names() const { return m_names; }
    const std::map<int, bool>& Enabled() const { return m_enabled; }

    bool IsRegistered(int id) const { return m_creators.count(id) != 0; }

    // The ids listed under a name, or an empty list.
    const std::vector<int>& IdsForName(const std::string& name) const {
        static const std::vector<int> none;
        auto it = m_names.find(name);
        return it != m_names.end() ? it->second : none;
    }

    // The ids listed under a name in ascending order (duplicates kept), or an empty list: what a
    // kind is drawn from. Kinds register from their own files while statics are initialised, in
    // the link's order of the files, which link-time optimisation changes; drawn from the
    // registration order, a seeded run would place other kinds in another build.
    const std::vector<int>& IdsInIdOrder(const std::string& name) const {
        static const std::vector<int> none;
        auto it = m_drawOrder.find(name);
        return it != m_drawOrder.end() ? it->second : none;
    }

    // The ids (in id order) of one piece drawn at random from a ";"-separated name list (the draw
    // is made for a list of one too), read in place.
    const std::vector<int>& IdsForDrawnPiece(const std::string& names) const {
        const size_t pieces = StringUtils::CountListPieces(names);
        const auto drawn = static_cast<size_t>(Random::Int(0, static_cast<int32_t>(pieces)));
        return pieces == 1 ? IdsInIdOrder(names) : IdsInIdOrder(StringUtils::ListPiece(names, drawn));
    }
    // True, with the piece, when a piece of the ";"-separated name list has no kind listed.
    bool FindUnknownPiece(const std::string& names, std::string& piece) const {
        const size_t pieces = StringUtils::CountListPieces(names);
        if (pieces == 1) {
            if (!IdsForName(names).empty()) return false;
            piece = names;
            return true;
        }
        for (size_t i = 0; i < pieces; ++i) {
            piece = StringUtils::ListPiece(names, i);
            if (IdsForName(piece).empty()) return true;
        }
        return false;
    }

    // Calls the creator stored under the id; null when none was registered.
    Product* CreateById(int id, CreatorArg arg) const {
        auto it = m_creators.find(id);
        if (it == m_creators.end() || !it->second) return nullptr;
        return it->second(static_cast<CreatorArg>(arg));
    }

protected:
    std::map<int, Creator> m_creators;
    std::map<int, Condition> m_conditions;
    std::map<std::string, std::vector<int>> m_names;
    std::map<int, bool> m_enabled;

private:
    std::map<std::string, std::vector<int>> m_drawOrder;  // each name's ids in ascending order
    bool m_tracksEnabled;
};

}  // namespace game
