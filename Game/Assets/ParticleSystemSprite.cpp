#include "Game/Assets/ParticleSystemSprite.h"

#include <algorithm>

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"

namespace game {

namespace {
GLubyte Channel(float v) { return static_cast<GLubyte>(static_cast<int>(std::clamp(v * 255.f, 0.f, 255.f))); }

// Whether the sprite's parent passes its colour or opacity down to it.
bool TintedFromAbove(engine::CCSprite* sprite) {
    engine::CCNode* parent = sprite->getParent();
    engine::CCRGBAProtocol* rgba = parent != nullptr ? parent->asRGBA() : nullptr;
    return rgba != nullptr && (rgba->isCascadeColorEnabled() || rgba->isCascadeOpacityEnabled());
}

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
    for (auto& [particle, sprite] : m_sprites) sprite->release();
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
    auto previous = m_sprites.find(particle);
    if (previous != m_sprites.end()) {
        previous->second->removeFromParentAndCleanup(true);
        previous->second->release();
    }
    m_sprites[particle] = sprite;
    sprite->setPosition(getPosition());
    (m_container != nullptr ? m_container : static_cast<engine::CCNode*>(this))->addChild(sprite, m_z);
}

void ParticleSystemSprite::updateQuadWithParticle(engine::tCCParticle* particle, const engine::CCPoint&) {
    auto it = m_sprites.find(particle);
    if (it == m_sprites.end()) return;
    engine::CCSprite* sprite = it->second;
    sprite->setPosition(particle->pos + getPosition());
    // A particle's colour moves by less than a step of a byte most frames: setting it again would
    // give the same displayed colour (nothing above the sprite tints it) and cost a recolouring.
    const engine::ccColor3B color{Channel(particle->color.r), Channel(particle->color.g), Channel(particle->color.b)};
    const GLubyte opacity = Channel(particle->color.a);
    const bool tinted = TintedFromAbove(sprite);
    if (tinted || !(sprite->getColor() == color) || !(sprite->getDisplayedColor() == color)) sprite->setColor(color);
    if (tinted || sprite->getOpacity() != opacity || sprite->getDisplayedOpacity() != opacity) sprite->setOpacity(opacity);
    const float width = sprite->getContentSize().width;
    if (width > 0.f) sprite->setScale(particle->size / width);
    sprite->setRotation(particle->rotation);
}

void ParticleSystemSprite::OnParticleExpired(engine::tCCParticle* particle) {
    auto it = m_sprites.find(particle);
    if (it != m_sprites.end()) {
        it->second->removeFromParentAndCleanup(true);
        it->second->release();
        m_sprites.erase(it);
    }
    // The update copies the last live particle into this slot next: its sprite moves with it.
    if (m_uParticleCount == 0) return;
    engine::tCCParticle* last = &m_pParticles[m_uParticleCount - 1];
    if (last == particle) return;
    auto moving = m_sprites.find(last);
    if (moving == m_sprites.end()) return;
    engine::CCSprite* sprite = moving->second;
    m_sprites.erase(moving);
    m_sprites[particle] = sprite;
}

void ParticleSystemSprite::RemoveSprites() {
    for (auto& [particle, sprite] : m_sprites) {
        sprite->removeFromParentAndCleanup(true);
        sprite->release();
    }
    m_sprites.clear();
}

void ParticleSystemSprite::onExit() {
    RemoveSprites();
    ParticleSystemQuad::onExit();
}

}  // namespace game
