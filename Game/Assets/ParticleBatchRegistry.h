#pragma once
// The particle batches of the current level (or the shop's preview): one per texture, blend
// function and z order, so that every system of one kind costs one draw call.
#include <functional>
#include <map>

#include "Engine/engine.h"

namespace game {

class ParticleBatchNode;
class ParticleSystemQuad;

class ParticleBatchRegistry {
public:
    static ParticleBatchRegistry& Instance();

    ParticleBatchRegistry() = default;
    ~ParticleBatchRegistry();
    ParticleBatchRegistry(const ParticleBatchRegistry&) = delete;
    ParticleBatchRegistry& operator=(const ParticleBatchRegistry&) = delete;

    // z | blend source << 8 | blend destination << 16 (the parts may overlap).
    static int Key(const ParticleSystemQuad* system, int z);

    // Puts the system into the batch of its kind, making the batch (capacity 500) under `parent`
    // at z, or under the running level's gameplay layer when parent is null.
    void Add(ParticleSystemQuad* system, int z, engine::CCNode* parent);
    ParticleBatchNode* Find(ParticleSystemQuad* system, int z) const;
    // Releases every batch (they stay in their parents) and forgets them.
    void Clear();

    // Where batches go when Add is given no parent: the running level's gameplay layer, which the
    // level installs here. Null (or no provider) leaves a new batch without a parent.
    void SetDefaultParentProvider(std::function<engine::CCNode*()> provider) { m_defaultParent = std::move(provider); }

    size_t GetBatchCount() const;

    static constexpr unsigned kCapacity = 500;

private:
    std::map<engine::CCTexture2D*, std::map<int, ParticleBatchNode*>> m_batches;
    std::function<engine::CCNode*()> m_defaultParent;
};

}  // namespace game
