/*
 * Clips its children with the scissor test, using a rectangle cached in m_clipRect. The position,
 * anchor and size setters refresh the cache directly, while update catches moves made further up
 * the tree by comparing a watched position with the last one recorded. visit only reads the cache.
 */
#include "Game/UI/ClippingLayer.h"

#include <cmath>

namespace game {

namespace {
constexpr float kWatchTolerance = 0.1f;

bool Near(const engine::CCPoint& a, const engine::CCPoint& b) {
    return std::fabs(a.x - b.x) <= kWatchTolerance && std::fabs(a.y - b.y) <= kWatchTolerance;
}
}  // namespace

ClippingLayer* ClippingLayer::create(bool followOwnPosition) {
    auto* layer = new ClippingLayer(followOwnPosition);
    layer->autorelease();
    return layer;
}

ClippingLayer::ClippingLayer(bool followOwnPosition) : m_followOwnPosition(followOwnPosition) {
    // Lets the layer's opacity carry through to its children.
    setCascadeOpacityEnabled(true);
}

// At scale 1 and with a zero visible origin, a layer of 100 by 50 whose position is (200, 100) in
// the world gets a rectangle from (150, 75) to (250, 125). Without a parent the position is taken
// as a world position.
void ClippingLayer::UpdateClipRect() {
    engine::CCPoint p = getPosition();
    if (getParent() != nullptr) p = getParent()->convertToWorldSpace(p);
    const engine::CCSize size = getContentSize();
    const engine::CCPoint origin = engine::CCDirector::sharedDirector()->getVisibleOrigin();
    // Only the layer's own scale: the parents' is not applied.
    m_clipRect = engine::CCRect((p.x - size.width * 0.5f - origin.x) * getScaleX(),
                                (p.y - size.height * 0.5f - origin.y) * getScaleY(), size.width * getScaleX(),
                                size.height * getScaleY());
}

void ClippingLayer::setPosition(const engine::CCPoint& position) {
    // The base must store the new value first, since UpdateClipRect reads it back through the
    // getters.
    engine::CCLayerRGBA::setPosition(position);
    UpdateClipRect();
}

void ClippingLayer::setAnchorPoint(const engine::CCPoint& anchor) {
    engine::CCLayerRGBA::setAnchorPoint(anchor);
    UpdateClipRect();
}

void ClippingLayer::setContentSize(const engine::CCSize& size) {
    engine::CCLayerRGBA::setContentSize(size);
    UpdateClipRect();
}

void ClippingLayer::onEnter() {
    engine::CCLayerRGBA::onEnter();
    scheduleUpdate();
}

void ClippingLayer::onExit() {
    engine::CCLayerRGBA::onExit();
    unscheduleUpdate();
}

void ClippingLayer::update(float dt) {
    engine::CCLayerRGBA::update(dt);
    if (m_followOwnPosition) {
        // The layer's world origin also shifts when a distant ancestor moves, which the parent
        // watch below does not notice.
        const engine::CCPoint world = convertToWorldSpace(engine::CCPoint(0, 0));
        if (Near(world, m_lastWorldPosition)) return;
        UpdateClipRect();
        // Recorded only on a refresh, so slow drift adds up: steps of 0.04 trigger one at the
        // third, when the distance is 0.12.
        m_lastWorldPosition = world;
        return;
    }
    if (getParent() == nullptr) return;
    const engine::CCPoint parentPosition = getParent()->getPosition();
    if (Near(parentPosition, m_lastParentPosition)) return;
    UpdateClipRect();
    m_lastParentPosition = parentPosition;
}

void ClippingLayer::visit() {
    // Leaves before any GL state is changed, so a hidden layer has nothing to restore.
    if (!isVisible()) return;
    if (clipping) {
        engine::kmGLPushMatrix();
        engine::ccglEnable(GL_SCISSOR_TEST);
        engine::CCDirector::sharedDirector()->getOpenGLView()->setScissorInPoints(
            m_clipRect.origin.x, m_clipRect.origin.y, m_clipRect.size.width, m_clipRect.size.height);
    }
    engine::CCLayerRGBA::visit();
    // Reads the flag a second time, so it must not change while the children draw, or the matrix
    // push and pop would not pair up.
    if (clipping) {
        engine::ccglDisable(GL_SCISSOR_TEST);
        engine::kmGLPopMatrix();
    }
}

}  // namespace game
