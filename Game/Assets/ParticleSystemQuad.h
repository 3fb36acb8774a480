#pragma once
// The game's particle effects ("particles/<name>.plist"): free particles are placed relative to a
// reference node (the scrolling layer that holds them) instead of the screen, the system steps only
// while it is on stage, and hiding a batched system takes it out of its batch.
#include "Engine/engine.h"

namespace game {

class ParticleBatchNode;

class ParticleSystemQuad : public engine::CCParticleSystemQuad {
public:
    // Null when the description cannot be read (reported with the file's name).
    static ParticleSystemQuad* create(const char* plistFile);

    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void setBatchNode(engine::CCParticleBatchNode* batchNode) override;
    // Free particles: the system's world origin with the reference node moved, for the moment, to
    // (0, 0) at scale 1, so they keep their place in that node's space while it scrolls or zooms.
    engine::CCPoint freePositionOrigin() override;
    void onParticleExpired(engine::tCCParticle* particle) override { OnParticleExpired(particle); }
    virtual void OnParticleExpired(engine::tCCParticle*) {}

    // The description file the system was read from.
    const std::string& GetPlistFile() const { return m_sPlistFile; }

    // Not retained; users set it right after creating the system.
    engine::CCNode* referenceNode = nullptr;
    // The game batch the system was last added to (kept while the batch holds it outside).
    ParticleBatchNode* GetParticleBatchNode() const { return m_gameBatch; }

protected:
    ParticleBatchNode* m_gameBatch = nullptr;
};

}  // namespace game
