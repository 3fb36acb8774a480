/*
 * Describes a rectangle of a texture as a sprite frame, storing each measure in both pixels and
 * points. Both create functions end in the five-argument initWithTexture, which takes pixels and
 * derives the points from the content scale at that moment; a later change of scale does not
 * update them. The frame holds its own reference to the texture until it is replaced or the frame
 * is destroyed.
 */
#include "Engine/Sprites/CCSpriteFrame.h"

#include "Engine/Director/CCDirector.h"
#include "Engine/Textures/CCTexture2D.h"

namespace engine {
namespace {

float Scale() {
    float s = CCDirector::sharedDirector()->getContentScaleFactor();
    // Used as a divisor below, so zero must not get through.
    return s > 0 ? s : 1.0f;
}

}  // namespace

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    auto* f = new CCSpriteFrame();
    if (f->initWithTexture(texture, rect)) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                                const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
    auto* f = new CCSpriteFrame();
    if (f->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels)) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE(m_pobTexture); }

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    float s = Scale();
    // This overload takes points: at scale 2 a width of 32 becomes 64 pixels, and the call below
    // derives 32 points again.
    CCRect px(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s);
    return initWithTexture(texture, px, false, CCPoint(0, 0), px.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                    const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
    setTexture(texture);
    float s = Scale();
    m_obRectInPixels = rectInPixels;
    m_obRect = CCRect(rectInPixels.origin.x / s, rectInPixels.origin.y / s, rectInPixels.size.width / s,
                      rectInPixels.size.height / s);
    m_bRotated = rotated;
    m_obOffsetInPixels = offsetInPixels;
    m_obOffset = CCPoint(offsetInPixels.x / s, offsetInPixels.y / s);
    m_obOriginalSizeInPixels = originalSizeInPixels;
    m_obOriginalSize = CCSize(originalSizeInPixels.width / s, originalSizeInPixels.height / s);
    return true;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and this
    // frame holds its last reference.
    if (texture) texture->retain();
    CC_SAFE_RELEASE(m_pobTexture);
    m_pobTexture = texture;
}

}  // namespace engine
