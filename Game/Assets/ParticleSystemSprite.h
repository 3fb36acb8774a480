#pragma once
// A particle system whose particles are drawn as sprites of a sheet frame, placed in a sprite
// batch of the level (the container), so an effect can use a picture from a sprite sheet.
#include <string>
#include <utility>
#include <vector>

#include "Game/Assets/ParticleSystemQuad.h"

namespace game {

class ParticleSystemSprite : public ParticleSystemQuad {
public:
    // The container gives the texture; null when the description cannot be read.
    static ParticleSystemSprite* create(const char* plistFile, const std::string& frameName, engine::CCNode* container,
                                        int z);
    ~ParticleSystemSprite() override;

    bool Init(const char* plistFile, const std::string& frameName, engine::CCNode* container, int z);

    void onExit() override;
    void draw() override {}
    void setTexture(engine::CCTexture2D* texture) override;
    void OnParticleExpired(engine::tCCParticle* particle) override;

    // Each live particle with its sprite.
    std::vector<std::pair<const engine::tCCParticle*, engine::CCSprite*>> GetSprites() const;

protected:
    void initParticle(engine::tCCParticle* particle) override;
    void updateQuadWithParticle(engine::tCCParticle* particle, const engine::CCPoint& newPosition) override;
    void postStep() override {}

private:
    void RemoveSprites();
    size_t SlotOf(const engine::tCCParticle* particle) const { return static_cast<size_t>(particle - m_pParticles); }

    engine::CCNode* m_container = nullptr;  // not retained
    int m_z = 0;
    std::vector<std::string> m_frameNames;
    // The sprite of the particle in each slot of the particles' storage, one reference each: the
    // update finds it by the slot's index, with no search.
    std::vector<engine::CCSprite*> m_sprites;
};

}  // namespace game
