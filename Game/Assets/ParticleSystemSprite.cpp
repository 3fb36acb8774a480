/*
 * Shows each particle as a sprite of its own, added to a container node or to the system itself.
 * initParticle makes the sprite, updateQuadWithParticle copies position, colour, size and rotation
 * to it, and OnParticleExpired removes it. m_sprites runs parallel to the engine's particle array:
 * the sprite at a slot belongs to the particle at that index, so a particle that changes slot must
 * take its sprite along. Each entry holds a reference besides the parent's, while the container is
 * kept without one.
 */
#include "Game/Assets/ParticleSystemSprite.h"

#include <algorithm>

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"

namespace game {

namespace {
// Clamped before the cast because a particle's colour can drift outside 0 to 1; the fraction is
// cut off, so 0.5 becomes 127.
GLubyte Channel(float v) { return static_cast<GLubyte>(static_cast<int>(std::clamp(v * 255.f, 0.f, 255.f))); }

// Whether the sprite's parent passes its colour or opacity down to it.
bool TintedFromAbove(engine::CCSprite* sprite) {
    engine::CCNode* parent = sprite->getParent();
    engine::CCRGBAProtocol* rgba = parent != nullptr ? parent->asRGBA() : nullptr;
    return rgba != nullptr && (rgba->isCascadeColorEnabled() || rgba->isCascadeOpacityEnabled());
}

// Null means the node is neither a sprite batch nor a sprite and so has no texture to impose.
engine::CCTexture2D* TextureOf(engine::CCNode* node) {
    if (auto* batch = dynamic_cast<engine::CCSpriteBatchNode*>(node)) return batch->getTexture();
    if (auto* sprite = dynamic_cast<engine::CCSprite*>(node)) return sprite->getTexture();
    return nullptr;
}
}  // namespace

ParticleSystemSprite* ParticleSystemSprite::create(const char* plistFile, const std::string& frameName,
                                                   engine::CCNode* container, int z) {
    auto* system = new ParticleSystemSprite();
    if (!system->Init(plistFile, frameName, container, z)) {
        engine::CCLog("ParticleSystemSprite: %s cannot be read as a particle description", plistFile ? plistFile : "");
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemSprite::~ParticleSystemSprite() {
    // onExit gave the sprites back; anything left is released where it is (the container may
    // already be gone, so it is not touched).
    for (engine::CCSprite* sprite : m_sprites)
        if (sprite != nullptr) sprite->release();
    m_sprites.clear();
    m_container = nullptr;
}

bool ParticleSystemSprite::Init(const char* plistFile, const std::string& frameName, engine::CCNode* container, int z) {
    m_container = container;  // first: reading the description sets the texture from it
    if (!initWithFile(plistFile)) return false;
    m_frameNames.push_back(frameName);
    m_z = z;
    return true;
}

// A container with a texture of its own overrides the one passed in, including the one set while
// the description is being read.
void ParticleSystemSprite::setTexture(engine::CCTexture2D* texture) {
    engine::CCTexture2D* own = m_container != nullptr ? TextureOf(m_container) : nullptr;
    ParticleSystemQuad::setTexture(own != nullptr ? own : texture);
}

void ParticleSystemSprite::initParticle(engine::tCCParticle* particle) {
    ParticleSystemQuad::initParticle(particle);
    if (m_frameNames.empty()) return;
    const auto index = static_cast<size_t>(Random::Int(0, static_cast<int32_t>(m_frameNames.size())));
    engine::CCSpriteFrame* frame = TextureManager::Instance().GetSpriteFrame(m_frameNames[index]);
    if (frame == nullptr) return;
    engine::CCSprite* sprite = engine::CCSprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) return;
    sprite->retain();
    const size_t slot = SlotOf(particle);
    if (slot >= m_sprites.size()) m_sprites.resize(slot + 1, nullptr);
    // A sprite still in the slot is taken off the stage and released first, or it would stay in
    // the container with nothing updating it.
    if (engine::CCSprite* previous = m_sprites[slot]) {
        previous->removeFromParentAndCleanup(true);
        previous->release();
    }
    m_sprites[slot] = sprite;
    // A starting place only; updateQuadWithParticle then adds the particle's own offset.
    sprite->setPosition(getPosition());
    (m_container != nullptr ? m_container : static_cast<engine::CCNode*>(this))->addChild(sprite, m_z);
}

void ParticleSystemSprite::updateQuadWithParticle(engine::tCCParticle* particle, const engine::CCPoint&) {
    const size_t slot = SlotOf(particle);
    engine::CCSprite* sprite = slot < m_sprites.size() ? m_sprites[slot] : nullptr;
    if (sprite == nullptr) return;
    sprite->setPosition(particle->pos + getPosition());
    // A particle's colour moves by less than a step of a byte most frames: setting it again would
    // give the same displayed colour (nothing above the sprite tints it) and cost a recolouring.
    const engine::ccColor3B color{Channel(particle->color.r), Channel(particle->color.g), Channel(particle->color.b)};
    const GLubyte opacity = Channel(particle->color.a);
    // Under a cascading parent the displayed colour differs from the set one, so comparing them
    // says nothing and both values are set each time.
    const bool tinted = TintedFromAbove(sprite);
    if (tinted || !(sprite->getColor() == color) || !(sprite->getDisplayedColor() == color)) sprite->setColor(color);
    if (tinted || sprite->getOpacity() != opacity || sprite->getDisplayedOpacity() != opacity) sprite->setOpacity(opacity);
    const float width = sprite->getContentSize().width;
    // Scales the frame to the particle's size by width: size 32 on a frame 64 wide gives 0.5. An
    // empty frame keeps its scale, which avoids dividing by zero.
    if (width > 0.f) sprite->setScale(particle->size / width);
    sprite->setRotation(particle->rotation);
}

void ParticleSystemSprite::OnParticleExpired(engine::tCCParticle* particle) {
    const size_t slot = SlotOf(particle);
    if (slot >= m_sprites.size()) return;
    if (engine::CCSprite* sprite = m_sprites[slot]) {
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
        m_sprites[slot] = nullptr;
    }
    // The update copies the last live particle into this slot next: its sprite moves with it.
    if (m_uParticleCount == 0) return;
    // With 5 live particles and slot 1 expiring, the sprite in slot 4 moves to slot 1 and slot 4
    // becomes empty. The zero check above keeps this unsigned subtraction from wrapping.
    const size_t last = m_uParticleCount - 1;
    if (last == slot || last >= m_sprites.size()) return;
    m_sprites[slot] = m_sprites[last];
    m_sprites[last] = nullptr;
}

// The particle pointers point into the engine's array, where an expiry can put another particle in
// the same place, so use the pairs at once and do not store them.
std::vector<std::pair<const engine::tCCParticle*, engine::CCSprite*>> ParticleSystemSprite::GetSprites() const {
    std::vector<std::pair<const engine::tCCParticle*, engine::CCSprite*>> sprites;
    for (size_t slot = 0; slot < m_sprites.size(); ++slot)
        if (m_sprites[slot] != nullptr) sprites.emplace_back(m_pParticles + slot, m_sprites[slot]);
    return sprites;
}

void ParticleSystemSprite::RemoveSprites() {
    for (engine::CCSprite* sprite : m_sprites) {
        if (sprite == nullptr) continue;
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
    }
    m_sprites.clear();
}

void ParticleSystemSprite::onExit() {
    // Done while leaving the stage, as the destructor no longer touches the container. Particles
    // still alive are left without sprites, and updateQuadWithParticle skips them.
    RemoveSprites();
    ParticleSystemQuad::onExit();
}

}  // namespace game
