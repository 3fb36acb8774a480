#pragma once
// A particle system whose particles are drawn as sprites of a sheet frame, placed in a sprite
// batch of the level (the container), so an effect can use a picture from a sprite sheet.
#include <map>
#include <string>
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

    const std::map<engine::tCCParticle*, engine::CCSprite*>& GetSprites() const { return m_sprites; }

protected:
    void initParticle(engine::tCCParticle* particle) override;
    void updateQuadWithParticle(engine::tCCParticle* particle, const engine::CCPoint& newPosition) override;
    void postStep() override {}

private:
    void RemoveSprites();

    engine::CCNode* m_container = nullptr;  // not retained
    int m_z = 0;
    std::vector<std::string> m_frameNames;
    std::map<engine::tCCParticle*, engine::CCSprite*> m_sprites;  // one reference each
};

}  // namespace game
