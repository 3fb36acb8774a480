#pragma once
// The engine's particle batch, which keeps a hidden system out of the batch (and alive) until it
// is shown again.
#include <set>

#include "Engine/engine.h"

namespace game {

class ParticleSystemQuad;

class ParticleBatchNode : public engine::CCParticleBatchNode {
public:
    // Null when the engine cannot make the batch.
    static ParticleBatchNode* create(engine::CCTexture2D* texture, unsigned capacity);
    ~ParticleBatchNode() override;

    // Showing puts a system that left the batch back at the end; hiding takes it out without
    // stopping its actions or update. Nothing when it is already where it should be.
    void SetChildVisible(bool visible, ParticleSystemQuad* system);

    const std::set<ParticleSystemQuad*>& GetHiddenSystems() const { return m_hiddenSystems; }

private:
    std::set<ParticleSystemQuad*> m_hiddenSystems;  // one reference each
};

}  // namespace game
