#pragma once
// A rectangle of a texture with the trimming information of a sprite sheet. Rects, offsets and
// sizes are kept in pixels and in points (pixels / content scale).
#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/CCGeometry.h"

namespace engine {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
public:
    // `rect` in points; not rotated, no offset, the original size is the rect's.
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    // Pixels.
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                            const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);
    ~CCSpriteFrame() override;

    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated, const CCPoint& offsetInPixels,
                         const CCSize& originalSizeInPixels);

    const CCRect& getRect() const { return m_obRect; }
    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    bool isRotated() const { return m_bRotated; }
    const CCPoint& getOffset() const { return m_obOffset; }
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    CCTexture2D* getTexture() const { return m_pobTexture; }
    void setTexture(CCTexture2D* texture);

private:
    CCTexture2D* m_pobTexture = nullptr;
    CCRect m_obRect;
    CCRect m_obRectInPixels;
    bool m_bRotated = false;
    CCPoint m_obOffset;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSize;
    CCSize m_obOriginalSizeInPixels;
};

}  // namespace engine
