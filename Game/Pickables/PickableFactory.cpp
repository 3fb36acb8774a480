/*
 * Turns a kind, a kind list or a name list into a ready pooled object. The name and list entry
 * points narrow the choice to one kind by random draws and meet in Acquire, which takes the front
 * of that kind's free list, refills an empty one through Prefill, notes the object as in use and
 * activates it. Release moves it back, and ClearPools empties everything. The pool owns one
 * reference to each object it lists, taken in Prefill and given up in ClearPools, so a pointer
 * handed out must not be relied on after the pools are cleared.
 */
#include "Game/Pickables/PickableFactory.h"

#include <algorithm>

#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/Singleton.h"
#include "Game/Pickables/Pickable.h"

namespace game {
namespace {

PickableDescriptor Row(int kind, const char* sprite, const char* light) {
    PickableDescriptor d;
    d.kind = kind;
    d.sprite = sprite;
    d.lightSprite = light;
    d.bodyRadius = 0.2f;
    // Kind 4 gets value 4; kinds 5 to 9 get 0.
    d.value = kind <= 4 ? kind : 0;  // the crystal tiers are worth their tier
    return d;
}

}  // namespace

PickableFactory::PickableFactory() {
    const PickableDescriptor rows[] = {
        Row(1, "colectible_stone.png", "colectible_stone_light.png"),
        Row(2, "colectible_stone.png", "colectible_stone_light.png"),
        Row(3, "colectible_stone.png", "colectible_stone_light.png"),
        Row(4, "colectible_stone.png", "colectible_stone_light.png"),
        Row(7, "colectible_score.png", "colectible_score_light.png"),
        Row(8, "colectible_health.png", "colectible_health_light.png"),
        Row(9, "colectible_immortal.png", "colectible_immortal_light.png"),
        Row(6, "colectible_magnet.png", "colectible_magnet_light.png"),
        Row(5, "colectible_stone.png", "colectible_stone_light.png"),
    };
    // The map is keyed by kind, so the order of the rows has no effect.
    for (const PickableDescriptor& row : rows) m_descriptors.emplace(row.kind, row);
}

PickableFactory* PickableFactory::Instance() { return HeldInstance<PickableFactory>(); }

const PickableDescriptor& PickableFactory::GetDescriptor(int kind) const {
    // A miss shares this one default descriptor, with kind 0 and no sprite names, so the returned
    // reference is valid either way.
    static const PickableDescriptor none;
    auto it = m_descriptors.find(kind);
    return it != m_descriptors.end() ? it->second : none;
}

Pickable* PickableFactory::Create(const std::string& names, const PickableContext& context) {
    return CreateWith(names, &context);
}

Pickable* PickableFactory::Create(const std::string& names, std::unique_ptr<PickableContext> context) {
    // The context is destroyed when this call returns; an empty pointer arrives as null, which
    // rules out a refill.
    return CreateWith(names, context.get());
}

Pickable* PickableFactory::CreateWith(const std::string& names, const PickableContext* context) {
    // One piece is drawn from the list even when it holds one (the run's draws stay the same).
    return AcquireOneOf(IdsForDrawnPiece(names), context);
}

Pickable* PickableFactory::CreateOneOf(const std::vector<int>& kinds, const PickableContext& context) {
    (void)Random::Int(0, 1);  // the piece drawn from a list of one
    return AcquireOneOf(kinds, &context);
}

Pickable* PickableFactory::AcquireOneOf(const std::vector<int>& kinds, const PickableContext* context) {
    if (kinds.empty()) return nullptr;
    // The index relies on Random::Int leaving out its upper bound: five kinds give 0 to 4. A list
    // of one still spends this draw.
    const int kind = kinds[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(kinds.size())))];
    return Acquire(kind, context);
}

Pickable* PickableFactory::Acquire(int kind, const PickableContext* context) {
    // Prefill looks up the same map entry; std::map never moves its elements, so this reference
    // sees the refilled list.
    Pool& pool = m_pools[kind];
    // A kind whose creator fails builds nothing: give up instead of refilling forever.
    if (pool.free.empty() && (context == nullptr || Prefill(kind, *context, kRefill) == 0)) return nullptr;
    Pickable* pickable = pool.free.front();
    pool.free.pop_front();
    pool.inUse.push_back(pickable);
    pickable->Activate(context);
    return pickable;
}

int PickableFactory::Prefill(int kind, const PickableContext& context, int count) {
    std::deque<Pickable*>& free = m_pools[kind].free;
    int built = 0;
    for (int i = 0; i < count; ++i) {
        // A fresh copy for each object, because the creator takes the context over.
        auto copy = std::make_unique<PickableContext>(context);
        // Left set, the flag would make a crystal fail its init.
        copy->preloadOnly = false;
        Pickable* pickable = CreateById(kind, copy);
        // A failed build is skipped and the loop goes on, so the result can lie anywhere from 0 to
        // `count`.
        if (pickable == nullptr) continue;
        // The creator returns an autoreleased object; this reference keeps it alive in the pool.
        pickable->retain();
        free.push_back(pickable);
        ++built;
    }
    return built;
}

void PickableFactory::Release(Pickable* pickable) {
    if (pickable == nullptr) return;
    auto pool = m_pools.find(pickable->GetKind());
    if (pool == m_pools.end()) return;
    std::vector<Pickable*>& inUse = pool->second.inUse;
    auto it = std::find(inUse.begin(), inUse.end(), pickable);
    // This also stops a second Release of the same object from listing it twice as free.
    if (it == inUse.end()) return;  // not handed out by the pool
    inUse.erase(it);
    pool->second.free.push_back(pickable);
}

void PickableFactory::ClearPools() {
    // Every kind's free objects, then every kind's objects in use.
    auto let = [](const auto& list) {
        // The walk uses a copy, so a change to the list during Deactivate or release cannot
        // invalidate it.
        const std::vector<Pickable*> copy(list.begin(), list.end());
        for (Pickable* pickable : copy) {
            pickable->Deactivate();
            pickable->release();
        }
    };
    for (auto& [kind, pool] : m_pools) let(pool.free);
    for (auto& [kind, pool] : m_pools) let(pool.inUse);
    m_pools.clear();
}

size_t PickableFactory::GetFreeCount(int kind) const {
    // A find rather than operator[], so asking for a count adds no empty pool.
    auto it = m_pools.find(kind);
    return it != m_pools.end() ? it->second.free.size() : 0;
}

size_t PickableFactory::GetInUseCount(int kind) const {
    auto it = m_pools.find(kind);
    return it != m_pools.end() ? it->second.inUse.size() : 0;
}

size_t PickableFactory::GetPooledCount() const {
    size_t count = 0;
    for (const auto& [kind, pool] : m_pools) count += pool.free.size() + pool.inUse.size();
    return count;
}

}  // namespace game
