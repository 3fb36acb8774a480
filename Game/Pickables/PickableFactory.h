#pragma once
// The registry of pickable kinds (ids 1-9) with their descriptors, and the pools of ready objects
// per kind. Kinds register themselves from their own files; the name "ultra" lists the five
// power-ups. The loader fills the pools when a level loads; objects are handed out from the front
// of their kind's free list and come back to its end, so none is built during play unless a list
// runs dry (then 3 more are built).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Foundation/KindRegistry.h"
#include "Game/Pickables/PickableContext.h"

namespace game {

class Pickable;

class PickableFactory : public KindRegistry<Pickable, std::unique_ptr<PickableContext>&> {
public:
    PickableFactory();
    // The pools are not touched at exit: the level clears them while the engine still runs.
    ~PickableFactory() override = default;
    static PickableFactory* Instance();

    // The descriptor of a registered kind id (1-9); an empty one for any other.
    const PickableDescriptor& GetDescriptor(int kind) const;
    // A kind's descriptor, unless it has one already (the nine kinds' are built in).
    void AddDescriptor(const PickableDescriptor& descriptor) { m_descriptors.emplace(descriptor.kind, descriptor); }

    // One piece of a ";"-separated name list drawn at random, one of its kinds drawn at random,
    // and an object of it handed out with the context. Null for a name no kind registered.
    Pickable* Create(const std::string& names, const PickableContext& context);
    Pickable* Create(const std::string& names, std::unique_ptr<PickableContext> context);
    // As Create for a list of one name whose kinds the caller looked up: the same draws.
    Pickable* CreateOneOf(const std::vector<int>& kinds, const PickableContext& context);
    // The front of the kind's free list, activated with the context's values (a null context
    // keeps the object's last and cannot refill); null when the kind cannot build objects (no
    // creator, or its creator fails).
    Pickable* Acquire(int kind, const PickableContext* context);
    Pickable* Acquire(int kind, std::unique_ptr<PickableContext> context) { return Acquire(kind, context.get()); }
    // Builds `count` objects of the kind from copies of the template into its free list. Returns
    // how many were built.
    int Prefill(int kind, const PickableContext& context, int count);
    // An object the pool handed out goes to the back of its free list; anything else is ignored.
    void Release(Pickable* pickable);
    // Deactivates and lets go of every pooled object, free or in use.
    void ClearPools();

    size_t GetFreeCount(int kind) const;
    size_t GetInUseCount(int kind) const;
    // Objects the pools hold, free and in use, over every kind.
    size_t GetPooledCount() const;

    static constexpr int kRefill = 3;

private:
    Pickable* CreateWith(const std::string& names, const PickableContext* context);
    // One of the kinds drawn and handed out; null for none.
    Pickable* AcquireOneOf(const std::vector<int>& kinds, const PickableContext* context);

    // A kind's objects: free ones in the order they are handed out, and those out, oldest first.
    struct Pool {
        std::deque<Pickable*> free;
        std::vector<Pickable*> inUse;
    };

    std::map<int, PickableDescriptor> m_descriptors;
    std::map<int, Pool> m_pools;
};

}  // namespace game
