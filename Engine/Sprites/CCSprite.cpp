/*
 * Builds one textured quad per sprite and hands it to the renderer. The init methods, except those
 * that fail on null or unloadable input, funnel into initWithTextureRect, which sets the texture
 * first and the rect second, because texture coordinates are divided by the texture's pixel size.
 * setTextureRect then rebuilds positions and texture coordinates from the rect, offset, content
 * size and flips, while updateColor writes the vertex colours. draw submits the finished quad,
 * with the batch's blend function when getBatchNode finds a batch and with the sprite's own
 * otherwise.
 */
#include "Engine/Sprites/CCSprite.h"

#include <typeinfo>
#include <utility>

#include "Engine/Director/CCDirector.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Sprites/CCSpriteBatchNode.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Sprites/CCSpriteFrameCache.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Textures/CCTextureCache.h"

namespace engine {
namespace {

// Shared body of the create functions: the lambda picks which init runs. A sprite that succeeds is
// autoreleased, so a caller that keeps it must retain it; one that fails is deleted at once and
// null is returned.
template <typename Init>
CCSprite* Make(Init init) {
    auto* s = new CCSprite();
    if (init(s)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

// Pixels per point. Zero or a negative factor counts as 1, so rects never collapse or turn inside
// out.
float ContentScale() {
    float s = CCDirector::sharedDirector()->getContentScaleFactor();
    return s > 0 ? s : 1.0f;
}

// White, opaque and with all corners at the origin, so a sprite has defined vertex data before any
// rect or texture is set.
ccV3F_C4B_T2F_Quad NewQuad() {
    const ccColor4B white{255, 255, 255, 255};
    ccV3F_C4B_T2F_Quad quad;
    quad.bl = {{0, 0, 0}, white, {0, 0}};
    quad.br = quad.tl = quad.tr = quad.bl;
    return quad;
}

}  // namespace

CCSprite::CCSprite() : m_sQuad(NewQuad()) {}

CCSprite::~CCSprite() { CC_SAFE_RELEASE(m_pobTexture); }

CCSprite* CCSprite::create() {
    return Make([](CCSprite* s) { return s->init(); });
}
CCSprite* CCSprite::create(const char* fileName) {
    return Make([&](CCSprite* s) { return s->initWithFile(fileName); });
}
CCSprite* CCSprite::create(const char* fileName, const CCRect& rect) {
    return Make([&](CCSprite* s) { return s->initWithFile(fileName, rect); });
}
CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
    return Make([&](CCSprite* s) { return s->initWithTexture(texture); });
}
CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return Make([&](CCSprite* s) { return s->initWithTexture(texture, rect); });
}
CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    return Make([&](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}
CCSprite* CCSprite::createWithSpriteFrameName(const char* name) {
    return Make([&](CCSprite* s) { return s->initWithSpriteFrameName(name); });
}

// An empty sprite: no texture and a zero rect. It succeeds and can carry children, but draw skips
// it.
bool CCSprite::init() { return initWithTexture(nullptr, CCRect(0, 0, 0, 0)); }

// Null fails here because the size comes from the texture, whereas the overloads that take a rect
// accept null.
bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (!texture) return false;
    CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    return initWithTextureRect(texture, rect, rotated, CCPoint(0, 0), rect.size);
}

bool CCSprite::initWithTextureRect(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                                   const CCSize& untrimmedSize) {
    // Re-initialising a live sprite keeps its place in the tree, its transform and its batch;
    // anchor, flips, colour, opacity and blending go back to their defaults.
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = kCCBlendFuncDefault;
    // The flips are cleared before setTextureRect below, which bakes them into the quad.
    m_bFlipX = m_bFlipY = false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPoint(0, 0);
    // Stored before setTextureRect, since updateQuadVertices places the trimmed quad by it.
    m_obUnflippedOffsetPositionFromCenter = offset;
    m_rgba.realColor = ccColor3B{255, 255, 255};
    m_rgba.realOpacity = 255;
    // Also picks the final blend function and premultiply flag from the texture's alpha format.
    setTexture(texture);
    setTextureRect(rect, rotated, untrimmedSize);
    m_rgba.setColor(this, this, ccColor3B{255, 255, 255});
    m_rgba.setOpacity(this, this, 255);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return false;
    // The frame's rect, offset and untrimmed size in one pass, rather than the plain rect first
    // and the frame over it.
    return initWithTextureRect(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
                               frame->getOriginalSize());
}

bool CCSprite::initWithSpriteFrameName(const char* name) {
    if (!name) return false;
    // An unknown name gives a null frame, which initWithSpriteFrame turns into false.
    return initWithSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool CCSprite::initWithFile(const char* fileName) {
    if (!fileName) return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    return texture && initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect) {
    if (!fileName) return false;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    return texture && initWithTexture(texture, rect);
}

// --- Reuse ----------------------------------------------------------------------------------------

bool CCSprite::isReusable() const {
    // The exact type is compared, so an instance of a subclass, whose extra state would not be
    // reset, is never reusable.
    return typeid(*this) == typeid(CCSprite) && isSingleReference() && getParent() == nullptr &&
           getChildrenCount() == 0 && !isRunning();
}

bool CCSprite::reinitWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame || !isReusable()) return false;
    // With one reference there is no action or schedule on it: both hold their targets.
    resetNodeState();
    m_rgba = RGBAState{};
    // Cleared before the init below: setTexture checks the texture against the current batch, and
    // init itself leaves this pointer alone.
    m_pobBatchNode = nullptr;
    m_sBlendFunc = ccBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_obRect = CCRect();
    m_bRectRotated = false;
    m_obOffsetPosition = CCPoint();
    m_obUnflippedOffsetPositionFromCenter = CCPoint();
    // With a frame that has no texture, setTextureCoords returns early, so the old texture
    // coordinates would survive without this.
    m_sQuad = NewQuad();
    m_bOpacityModifyRGB = true;
    m_bFlipX = m_bFlipY = false;
    return initWithSpriteFrame(frame);
}

// --- Texture, rect, frame ------------------------------------------------------------------------

void CCSprite::setTexture(CCTexture2D* texture) {
    // The sprite owns one reference to its texture. Setting the same texture again leaves the
    // count alone but still runs the two steps below, so a blend function given through
    // setBlendFunc is replaced.
    if (texture != m_pobTexture) {
        if (texture) texture->retain();
        CC_SAFE_RELEASE(m_pobTexture);
        m_pobTexture = texture;
    }
    updateBlendFunc();
    checkBatchTexture();
}

void CCSprite::updateBlendFunc() {
    // Premultiplied texels need vertex colours scaled by opacity as well, so the blend function
    // and the flag change together. A missing texture is treated as straight alpha.
    if (!m_pobTexture || !m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = kCCBlendFuncStraightAlpha;
        m_bOpacityModifyRGB = false;
    } else {
        m_sBlendFunc = kCCBlendFuncDefault;
        m_bOpacityModifyRGB = true;
    }
    // The flag decides how the vertex colours are computed, so they are rebuilt even if the tint
    // has not changed.
    updateColor();
}

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

// Rect in points. The rotation flag must be set before the texture coordinates, and the content
// size and rect before the vertices, because those steps read them.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);
    updateQuadVertices();
}

// The offset runs from the content box's centre to the trimmed rect's centre. With content 100x80,
// rect 60x40 and offset (5, -10), the lower-left corner is (5 + 20, -10 + 20) = (25, 10) and the
// upper-right (85, 50). Flipped in x, the quad spans 15 to 75, the mirror image within the same
// box.
void CCSprite::updateQuadVertices() {
    CCPoint relative = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relative.x = -relative.x;
    if (m_bFlipY) relative.y = -relative.y;
    m_obOffsetPosition.x = relative.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relative.y + (m_obContentSize.height - m_obRect.size.height) / 2;
    float x1 = m_obOffsetPosition.x, y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width, y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.vertices = {x1, y1, 0};
    m_sQuad.br.vertices = {x2, y1, 0};
    m_sQuad.tl.vertices = {x1, y2, 0};
    m_sQuad.tr.vertices = {x2, y2, 0};
}

namespace {
// Samples stop half a texel inside the frame's rectangle: drawn at a scale that puts its edges
// between pixels, a frame of a sheet would otherwise blend in its neighbours' (mostly transparent)
// texels, and pieces laid edge to edge (framed panels, tiles) would show seams.
void InsetHalfTexel(float& from, float& to, float texels, float textureTexels) {
    // A span of one texel or less is left as it is, since the inset would shrink it to nothing or
    // reverse it. For 32 texels starting at 64 in a 256-texel texture, 0.25 to 0.375 becomes about
    // 0.25195 to 0.37305.
    if (texels <= 1.f) return;
    const float half = 0.5f / textureTexels;
    from += half;
    to -= half;
}
}  // namespace

// Converts points to pixels, then to fractions of the texture. Vertical coordinates grow downwards
// in the image, so the upright case gives the quad's bottom corners the larger value.
void CCSprite::setTextureCoords(const CCRect& pointsRect) {
    if (!m_pobTexture) return;
    float s = ContentScale();
    CCRect rect(pointsRect.origin.x * s, pointsRect.origin.y * s, pointsRect.size.width * s,
                pointsRect.size.height * s);
    float aw = float(m_pobTexture->getPixelsWide()), ah = float(m_pobTexture->getPixelsHigh());
    if (aw <= 0 || ah <= 0) return;
    if (m_bRectRotated) {
        // Stored turned a quarter clockwise in the sheet: width runs down the texture.
        float left = rect.origin.x / aw, right = (rect.origin.x + rect.size.height) / aw;
        float top = rect.origin.y / ah, bottom = (rect.origin.y + rect.size.width) / ah;
        InsetHalfTexel(left, right, rect.size.height, aw);
        InsetHalfTexel(top, bottom, rect.size.width, ah);
        // The axes are exchanged here: a 32x16 frame covers 16 texels across and 32 down, so a
        // horizontal flip swaps top and bottom. Swapping after the inset keeps the half-texel
        // margin inside the rectangle.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / aw, right = (rect.origin.x + rect.size.width) / aw;
        float top = rect.origin.y / ah, bottom = (rect.origin.y + rect.size.height) / ah;
        InsetHalfTexel(left, right, rect.size.width, aw);
        InsetHalfTexel(top, bottom, rect.size.height, ah);
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    // Must precede setTextureRect, which computes the quad's position from it.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* texture = frame->getTexture();
    // Skipped within one sheet, so changing frames there keeps a custom blend function and avoids
    // another batch check.
    if (texture != m_pobTexture) setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
    if (!frame) return false;
    const CCRect& r = frame->getRect();
    // Exact float comparison works because setDisplayFrame copies these values from the frame
    // unchanged.
    return r.origin.x == m_obRect.origin.x && r.origin.y == m_obRect.origin.y && r.size.width == m_obRect.size.width &&
           r.size.height == m_obRect.size.height && frame->getTexture() == m_pobTexture &&
           frame->getOffset().x == m_obUnflippedOffsetPositionFromCenter.x &&
           frame->getOffset().y == m_obUnflippedOffsetPositionFromCenter.y;
}

CCSpriteFrame* CCSprite::displayFrame() {
    float s = ContentScale();
    // This overload takes pixels and divides by the scale itself, so the point values are
    // multiplied first.
    return CCSpriteFrame::createWithTexture(
        m_pobTexture,
        CCRect(m_obRect.origin.x * s, m_obRect.origin.y * s, m_obRect.size.width * s, m_obRect.size.height * s),
        m_bRectRotated, CCPoint(m_obUnflippedOffsetPositionFromCenter.x * s, m_obUnflippedOffsetPositionFromCenter.y * s),
        CCSize(m_obContentSize.width * s, m_obContentSize.height * s));
}

void CCSprite::setFlipX(bool flip) {
    if (m_bFlipX == flip) return;
    m_bFlipX = flip;
    // Flips affect both the offset and the texture coordinates, so the whole quad is rebuilt from
    // the stored rect.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::setFlipY(bool flip) {
    if (m_bFlipY == flip) return;
    m_bFlipY = flip;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// --- Colour ---------------------------------------------------------------------------------------

void CCSprite::updateColor() {
    GLubyte a = m_rgba.displayedOpacity;
    ccColor4B c{m_rgba.displayedColor.r, m_rgba.displayedColor.g, m_rgba.displayedColor.b, a};
    // Integer division rounds down: a channel of 200 at opacity 128 becomes 200 * 128 / 255 = 100.
    // Alpha itself is not scaled.
    if (m_bOpacityModifyRGB) {
        c.r = GLubyte(c.r * a / 255);
        c.g = GLubyte(c.g * a / 255);
        c.b = GLubyte(c.b * a / 255);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = c;
}

void CCSprite::setOpacityModifyRGB(bool modify) {
    if (m_bOpacityModifyRGB == modify) return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

// The displayed colour is worked out in m_rgba; the quad holds its own copy, which has to be
// refreshed afterwards.
void CCSprite::updateDisplayedColor(const ccColor3B& parentColor) {
    m_rgba.updateDisplayedColor(this, parentColor);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    m_rgba.updateDisplayedOpacity(this, parentOpacity);
    updateColor();
}

// --- Batching --------------------------------------------------------------------------------------

CCSpriteBatchNode* CCSprite::getBatchNode() const {
    if (m_pobBatchNode) return m_pobBatchNode;
    for (CCNode* p = getParent(); p; p = p->getParent()) {
        if (auto* batch = dynamic_cast<CCSpriteBatchNode*>(p)) return batch;
        if (!dynamic_cast<CCSprite*>(p)) return nullptr;
    }
    return nullptr;
}

void CCSprite::checkBatchTexture() {
    // Called for its report; the result is dropped because draw asks again before submitting.
    if (CCSpriteBatchNode* batch = getBatchNode()) batch->acceptsTextureOf(this);
}

void CCSprite::addChild(CCNode* child) { addChild(child, child->getZOrder(), child->getTag()); }

void CCSprite::addChild(CCNode* child, int zOrder) { addChild(child, zOrder, child->getTag()); }

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
    // Within a batch, a sprite of another texture is reported and not added.
    if (CCSpriteBatchNode* batch = getBatchNode(); batch && !batch->checkSubtree(child)) return;
    CCNodeRGBA::addChild(child, zOrder, tag);
}

void CCSprite::draw() {
    if (m_obRect.size.width <= 0 || m_obRect.size.height <= 0) return;
    Renderer* renderer = Renderer::current();
    if (CCSpriteBatchNode* batch = getBatchNode()) {
        // Entry to the batch was checked, but either texture may have changed since. A mismatched
        // sprite is left undrawn rather than drawn with the wrong texture.
        if (!batch->acceptsTextureOf(this)) return;
        // Joins the batch's pending draw; the batch flushes once after its children.
        renderer->drawTexturedQuads(m_pobTexture, &m_sQuad, 1, batch->getBlendFunc());
        return;
    }
    // Left pending: the next draw with the same texture and blend joins it (the renderer draws in
    // submission order, so merging never reorders the picture).
    renderer->drawTexturedQuads(m_pobTexture, &m_sQuad, 1, m_sBlendFunc);
}

}  // namespace engine
