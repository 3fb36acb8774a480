/*
 * Moves hidden systems out of the drawn batch into a set that owns one reference to each, taken on
 * hiding and dropped on showing or in the destructor.
 */
#include "Game/Assets/ParticleBatchNode.h"

#include "Game/Assets/ParticleSystemQuad.h"

namespace game {

ParticleBatchNode* ParticleBatchNode::create(engine::CCTexture2D* texture, unsigned capacity) {
    auto* batch = new ParticleBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

ParticleBatchNode::~ParticleBatchNode() {
    for (ParticleSystemQuad* system : m_hiddenSystems) system->release();
}

void ParticleBatchNode::SetChildVisible(bool visible, ParticleSystemQuad* system) {
    if (visible) {
        if (system->getParent() != nullptr) return;
        addChild(system, system->getZOrder(), system->getTag());
        if (m_hiddenSystems.erase(system) != 0) system->release();
    } else {
        if (system->getParent() == nullptr) return;
        // Retained before removeChild, which drops the parent's reference and could otherwise
        // destroy the system; a second entry in the set gives the extra reference back.
        system->retain();
        if (!m_hiddenSystems.insert(system).second) system->release();
        removeChild(system, false);
    }
}

}  // namespace game
