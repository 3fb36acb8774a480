/*
 * Holds the default descriptor of each trap kind and builds traps by name or kind id through the
 * creators the kinds register. A name resolves to a list of kinds, one is drawn, and its creator
 * takes the context over.
 */
#include "Game/Traps/TrapFactory.h"

#include <algorithm>

#include "Game/Foundation/Random.h"
#include "Game/Foundation/Singleton.h"

namespace game {

TrapFactory::TrapFactory() {
    struct Row {
        int kind;
        float base, perLevel, min, max;
    };
    const Row rows[] = {{0, 30, 5, 30, 100}, {1, 25, 5, 25, 50}, {2, 25, 5, 25, 50},  {3, 30, 5, 30, 100},
                        {4, 25, 5, 25, 50},  {5, 25, 5, 25, 50}, {6, 25, 5, 25, 50},  {7, 30, 5, 30, 100},
                        {8, 25, 5, 25, 50},  {9, 5, 2, 5, 10},   {10, 0, 0, 0, 99999}, {11, 0, 0, 0, 99999},
                        {12, 25, 5, 25, 50}};
    // The rows must be in before the SetParameter calls: operator[] would otherwise make a blank
    // descriptor, which emplace would then not replace.
    for (const Row& r : rows) m_descriptors.emplace(r.kind, TrapDescriptor(r.kind, r.base, r.perLevel, r.min, r.max));
    // The rotating blades' time of one turn, the rotating and moving saws' speeds (seconds).
    m_descriptors[2].SetParameter(0, TrapParameter{2.5f, -0.075f, 1.9f, 99999.0f});
    // This value grows from 1.5 by 0.05 per level and reaches its cap of 2.5 at level 20. Kind 2
    // above shrinks from 2.5 to its floor of 1.9 at level 8.
    m_descriptors[8].SetParameter(1, TrapParameter{1.5f, 0.05f, 0.0f, 2.5f});
    m_descriptors[12].SetParameter(2, TrapParameter{1.5f, 0.05f, 0.0f, 2.5f});
}

TrapFactory* TrapFactory::Instance() { return HeldInstance<TrapFactory>(); }

const TrapDescriptor& TrapFactory::GetDescriptor(int kind) const {
    // Static, because the function returns a reference that must outlive the call.
    static const TrapDescriptor none(-1, 0, 0, 0, 0);
    auto it = m_descriptors.find(kind);
    return it != m_descriptors.end() ? it->second : none;
}

Trap* TrapFactory::CreateByName(const std::string& names, std::unique_ptr<TrapContext>& context) {
    const std::vector<int>& kinds = IdsForDrawnPiece(names);
    if (kinds.empty()) return nullptr;
    const int kind = kinds[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(kinds.size())))];
    return CreateById(kind, context);
}

TrapFactory::Creator TrapFactory::GetCreator(int kind) const {
    auto it = m_creators.find(kind);
    return it != m_creators.end() ? it->second : Creator();
}

Trap* TrapFactory::InvokeCreator(const Creator& creator, std::unique_ptr<TrapContext>& context) {
    return creator(context);
}

}  // namespace game
