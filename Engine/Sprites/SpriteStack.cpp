/*
 * Draws its child sprites in a single renderer call when they allow it. visit() first gathers a
 * texture and a transformed quad per drawable child, and gives up for the ordinary CCNode::visit()
 * at the first child that does not fit. Nothing is drawn while gathering, so giving up halfway
 * leaves no trace on screen.
 */
#include "Engine/Sprites/SpriteStack.h"

#include "Engine/Base/CCArray.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Sprites/CCSprite.h"

namespace engine {

SpriteStack* SpriteStack::create() {
    auto* node = new SpriteStack();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

void SpriteStack::visit() {
    if (!m_bVisible) return;
    // Members and not locals, so their capacity is reused from frame to frame.
    m_textures.clear();
    m_quads.clear();
    const ccBlendFunc* blend = nullptr;
    bool stacked = true;
    for (CCObject* o : getChildren()->data()) {
        auto* sprite = dynamic_cast<CCSprite*>(o);
        if (sprite == nullptr || sprite->getChildrenCount() > 0) {
            stacked = false;
            break;
        }
        if (!sprite->isVisible()) continue;
        const CCRect& rect = sprite->getTextureRect();
        if (rect.size.width <= 0 || rect.size.height <= 0) continue;  // draws nothing
        // The first drawable sprite sets the blend that the others must match; hidden and empty
        // ones have no say.
        if (blend != nullptr && !(*blend == sprite->getBlendFunc())) {
            stacked = false;
            break;
        }
        blend = &sprite->getBlendFunc();
        // The sprite's corners in this node's space.
        ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
        const CCAffineTransform t = sprite->nodeToParentTransform();
        for (ccV3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            const CCPoint p = CCPointApplyAffineTransform(CCPoint(v->vertices.x, v->vertices.y), t);
            v->vertices.x = p.x;
            v->vertices.y = p.y;
        }
        m_textures.push_back(sprite->getTexture());
        m_quads.push_back(quad);
    }
    if (!stacked) {
        CCNode::visit();
        return;
    }
    Renderer* renderer = Renderer::current();
    renderer->noteVisit(this);
    // The children's own visit() is not run on this path, so their visits are noted here.
    for (CCObject* o : getChildren()->data())
        if (static_cast<CCNode*>(o)->isVisible()) renderer->noteVisit(static_cast<CCNode*>(o));
    if (m_quads.empty()) return;
    renderer->pushMatrix();
    transform();
    // `blend` is set whenever a quad was stored, so it is not null here.
    renderer->drawStackedQuads(m_textures.data(), m_quads.data(), m_quads.size(), *blend);
    renderer->popMatrix();
}

}  // namespace engine
