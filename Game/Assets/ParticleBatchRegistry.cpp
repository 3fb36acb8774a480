/*
 * Groups particle systems into shared batch nodes, looked up first by texture and then by a key
 * packed from z and the blend function. Add finds the batch for a system or makes and parents one,
 * then puts the system in. The registry holds its own reference to each batch until Clear.
 */
#include "Game/Assets/ParticleBatchRegistry.h"

#include "Game/Assets/ParticleBatchNode.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Foundation/Singleton.h"

namespace game {

ParticleBatchRegistry& ParticleBatchRegistry::Instance() { return *HeldInstance<ParticleBatchRegistry>(); }

// At exit the engine may already be gone: the batches are left to the process end.
ParticleBatchRegistry::~ParticleBatchRegistry() = default;

int ParticleBatchRegistry::Key(const ParticleSystemQuad* system, int z) {
    const engine::ccBlendFunc& blend = system->getBlendFunc();
    // With z 5, source 0x302 and destination 0x303 the key is 0x3030205.
    return z | static_cast<int>(blend.src << 8) | static_cast<int>(blend.dst << 16);
}

ParticleBatchNode* ParticleBatchRegistry::Find(ParticleSystemQuad* system, int z) const {
    auto texture = m_batches.find(system->getTexture());
    if (texture == m_batches.end()) return nullptr;
    auto batch = texture->second.find(Key(system, z));
    return batch != texture->second.end() ? batch->second : nullptr;
}

void ParticleBatchRegistry::Add(ParticleSystemQuad* system, int z, engine::CCNode* parent) {
    if (system == nullptr) return;
    ParticleBatchNode* batch = Find(system, z);
    if (batch == nullptr) {
        batch = ParticleBatchNode::create(system->getTexture(), kCapacity);
        if (batch == nullptr) {
            engine::CCLog("ParticleBatchRegistry: no batch can be made for a system without a texture");
            return;
        }
        m_batches[system->getTexture()][Key(system, z)] = batch;
        // The map stores bare pointers, so this reference keeps a batch valid even after its
        // parent lets go of it.
        batch->retain();
        // The parent matters only when a batch is made; a later system of the same kind joins the
        // existing batch wherever that one hangs.
        if (parent == nullptr && m_defaultParent) parent = m_defaultParent();
        if (parent != nullptr) {
            parent->addChild(batch, z);
        } else {
            engine::CCLog("ParticleBatchRegistry: a particle batch has no layer to go to");
        }
    }
    batch->addChild(system, system->getZOrder(), system->getTag());
}

void ParticleBatchRegistry::Clear() {
    for (auto& [texture, batches] : m_batches) {
        for (auto& [key, batch] : batches) batch->release();
    }
    m_batches.clear();
}

size_t ParticleBatchRegistry::GetBatchCount() const {
    size_t n = 0;
    for (const auto& [texture, batches] : m_batches) n += batches.size();
    return n;
}

}  // namespace game
