/*
 * Collects particle systems under one node and draws their quads itself instead of letting each
 * child be visited. Adding a system tells it about the batch, and removing it clears that link
 * again; the link is what makes a system place its particles in the batch's space and leave the
 * drawing to this node. On a visit the batch applies its own transform once and submits the quads
 * each visible child prepared in its last update.
 */
#include "Engine/Particles/CCParticleBatchNode.h"

#include "Engine/Base/CCArray.h"
#include "Engine/Base/CCMacros.h"
#include "Engine/Particles/CCParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"

namespace engine {

CCParticleBatchNode::~CCParticleBatchNode() { CC_SAFE_RELEASE(m_pTexture); }

CCParticleBatchNode* CCParticleBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    auto* b = new CCParticleBatchNode();
    if (b->initWithTexture(texture, capacity)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

CCParticleBatchNode* CCParticleBatchNode::create(const char* fileImage, unsigned int capacity) {
    auto* b = new CCParticleBatchNode();
    if (b->initWithFile(fileImage, capacity)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool CCParticleBatchNode::initWithTexture(CCTexture2D* texture, unsigned int) {
    // The capacity grows as needed; it is no limit.
    setTexture(texture);
    m_tBlendFunc = kCCBlendFuncDefault;
    return CCNode::init();
}

bool CCParticleBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    CCTexture2D* texture = fileImage ? CCTextureCache::sharedTextureCache()->addImage(fileImage) : nullptr;
    return texture && initWithTexture(texture, capacity);
}

void CCParticleBatchNode::setTexture(CCTexture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again.
    if (texture) texture->retain();
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

// Keeps the z order and tag the child already has; the three-argument overload does the work.
void CCParticleBatchNode::addChild(CCNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

void CCParticleBatchNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

void CCParticleBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    auto* system = dynamic_cast<CCParticleSystem*>(child);
    CCAssert(system, "CCParticleBatchNode only takes particle systems");
    // Refuses null and nodes of another kind even where the assert does not stop the program.
    if (!system) return;
    // The first child's blend function becomes the batch's.
    if (getChildrenCount() == 0) m_tBlendFunc = system->getBlendFunc();
    CCNode::addChild(child, zOrder, tag);
    system->setBatchNode(this);
}

void CCParticleBatchNode::removeChild(CCNode* child, bool cleanup) {
    // The link is cleared first, because detaching the child may drop the last reference to it.
    if (auto* system = dynamic_cast<CCParticleSystem*>(child)) system->setBatchNode(nullptr);
    CCNode::removeChild(child, cleanup);
}

void CCParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (CCObject* o : getChildren()->data()) {
        if (auto* system = dynamic_cast<CCParticleSystem*>(o)) system->setBatchNode(nullptr);
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

// Does not call visit() on the children, so their own transforms are not applied here. That is why
// a batched system adds its position to its particles in update().
void CCParticleBatchNode::visit() {
    if (!m_bVisible) return;
    Renderer* renderer = Renderer::current();
    renderer->noteVisit(this);
    renderer->pushMatrix();
    transform();
    draw();
    renderer->popMatrix();
}

void CCParticleBatchNode::draw() {
    Renderer* renderer = Renderer::current();
    for (CCObject* o : getChildren()->data()) {
        auto* system = dynamic_cast<CCParticleSystem*>(o);
        if (!system || !system->isVisible() || system->quadCount() == 0) continue;
        // Each child with its own texture and blend function; equal ones merge into one draw.
        renderer->drawTexturedQuads(system->getTexture(), system->quads(), system->quadCount(), system->getBlendFunc());
    }
}

}  // namespace engine
