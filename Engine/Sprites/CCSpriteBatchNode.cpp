#include "Engine/Sprites/CCSpriteBatchNode.h"

#include <cstdio>
#include <string>

#include "Engine/Base/CCArray.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"

namespace engine {
namespace {

std::string KeyOf(CCTexture2D* t) {
    if (!t) return "(none)";
    return t->getKey().empty() ? "(unnamed texture)" : t->getKey();
}

}  // namespace

CCSpriteBatchNode::~CCSpriteBatchNode() { CC_SAFE_RELEASE(m_pobTexture); }

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    auto* b = new CCSpriteBatchNode();
    if (b->initWithFile(fileImage, capacity)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    auto* b = new CCSpriteBatchNode();
    if (b->initWithTexture(texture, capacity)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool CCSpriteBatchNode::init() { return initWithTexture(nullptr, kDefaultCapacity); }

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int) {
    // The capacity is only a hint: the batch grows without limit.
    setTexture(texture);
    return CCNode::init();
}

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    CCTexture2D* texture = fileImage ? CCTextureCache::sharedTextureCache()->addImage(fileImage) : nullptr;
    return texture && initWithTexture(texture, capacity);
}

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    if (texture) texture->retain();
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
    updateBlendFunc();
}

void CCSpriteBatchNode::updateBlendFunc() {
    m_blendFunc = (m_pobTexture && !m_pobTexture->hasPremultipliedAlpha()) ? kCCBlendFuncStraightAlpha
                                                                           : kCCBlendFuncDefault;
}

bool CCSpriteBatchNode::acceptsTextureOf(CCSprite* sprite) {
    CCTexture2D* t = sprite->getTexture();
    const CCRect& r = sprite->getTextureRect();
    // Empty sprites (no texture or no rect) only carry children.
    if (!t || r.size.width <= 0 || r.size.height <= 0 || t == m_pobTexture) return true;
    auto pair = std::make_pair(static_cast<const void*>(m_pobTexture), static_cast<const void*>(t));
    if (m_reported.insert(pair).second) {
        char message[1024];
        std::snprintf(message, sizeof(message),
                      "sprite batch node (tag %d, texture %s) refuses a sprite of texture %s, rect "
                      "(%g, %g, %g, %g): every sprite in a batch must use the batch's texture",
                      getTag(), KeyOf(m_pobTexture).c_str(), KeyOf(t).c_str(), r.origin.x, r.origin.y, r.size.width,
                      r.size.height);
        std::fprintf(stderr, "engine: %s\n", message);
        CCAssert(false, message);
    }
    return false;
}

bool CCSpriteBatchNode::checkSubtree(CCNode* node) {
    auto* sprite = dynamic_cast<CCSprite*>(node);
    if (!sprite) return true;  // only chains of sprites draw through the batch
    return checkSpriteSubtree(sprite);
}

bool CCSpriteBatchNode::checkSpriteSubtree(CCSprite* sprite) {
    bool accepted = acceptsTextureOf(sprite);
    for (CCObject* o : sprite->getChildren()->data()) accepted = checkSubtree(static_cast<CCNode*>(o)) && accepted;
    return accepted;
}

void CCSpriteBatchNode::addChild(CCNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    // A sprite of another texture would be drawn with the batch's: it is reported and not added,
    // in every build (where assertions are on, the report also stops the program).
    // The child's kind is asked once: a batch takes thousands of tiles and parts a run.
    if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
        addSprite(sprite, zOrder, tag);
        return;
    }
    CCNode::addChild(child, zOrder, tag);
}

void CCSpriteBatchNode::addSprite(CCSprite* sprite, int zOrder) { addSprite(sprite, zOrder, sprite->getTag()); }

void CCSpriteBatchNode::addSprite(CCSprite* sprite, int zOrder, int tag) {
    if (!checkSpriteSubtree(sprite)) return;
    CCNode::addChild(sprite, zOrder, tag);
    sprite->setBatchNode(this);
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (auto* sprite = dynamic_cast<CCSprite*>(child)) {
        if (sprite->getBatchNode() == this) sprite->setBatchNode(nullptr);
    }
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (CCObject* o : getChildren()->data()) {
        if (auto* sprite = dynamic_cast<CCSprite*>(o)) sprite->setBatchNode(nullptr);
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

void CCSpriteBatchNode::visit() {
    if (!m_bVisible) return;
    // The descendants are visited in tree order with their own transforms; their quads merge in
    // the renderer into one draw, which the draws before and after join when they share its texture
    // and blend.
    CCNode::visit();
}

}  // namespace engine
