#pragma once
// A textured quad node: a whole texture, a rect of it, or a sprite-sheet frame (trimmed, with an
// offset, possibly rotated in the sheet). Inside a CCSpriteBatchNode its quad joins the batch's
// single draw call and must use the batch's texture.
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Nodes/CCNodeRGBA.h"

namespace engine {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;

class CCSprite : public CCNodeRGBA {
public:
    CCSprite();
    ~CCSprite() override;

    static CCSprite* create();
    // Any resolvable or absolute path (files without an extension too); null when it cannot load.
    static CCSprite* create(const char* fileName);
    static CCSprite* create(const char* fileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    // Null when the cache has no such frame.
    static CCSprite* createWithSpriteFrameName(const char* name);

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name);
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const CCRect& rect);

    // --- Reuse ---
    // A plain sprite held by one reference alone, outside every tree, without children and not
    // running: nothing else sees it, so it may be made anew instead of a new one being made.
    bool isReusable() const;
    // Makes a reusable sprite exactly what createWithSpriteFrame(frame) makes, except that it is
    // not autoreleased. False, leaving the sprite as it is, for a null frame or a sprite that is
    // not reusable.
    bool reinitWithSpriteFrame(CCSpriteFrame* frame);

    // --- Texture and frame ---
    virtual void setTexture(CCTexture2D* texture);
    virtual CCTexture2D* getTexture() { return m_pobTexture; }
    void setBlendFunc(const ccBlendFunc& blend) { m_sBlendFunc = blend; }
    const ccBlendFunc& getBlendFunc() const { return m_sBlendFunc; }
    // Points. The content size becomes the rect's size, or `untrimmedSize`.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    // A new frame describing what the sprite shows now.
    virtual CCSpriteFrame* displayFrame();
    // The trimmed quad's lower-left corner within the content box (points).
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

    // Mirroring of the texture and the offset; the content size and children stay as they are.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }

    // --- Colour ---
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

    // --- Batching ---
    // The batch node this sprite draws through (set by the batch, or the nearest batch above a
    // chain of sprites); null when it draws alone.
    virtual void setBatchNode(CCSpriteBatchNode* batchNode) { m_pobBatchNode = batchNode; }
    CCSpriteBatchNode* getBatchNode() const;
    const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void draw() override;

protected:
    // initWithTexture with the offset and untrimmed size of a frame.
    bool initWithTextureRect(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                             const CCSize& untrimmedSize);
    void updateColor();
    void updateBlendFunc();
    void setTextureCoords(const CCRect& rect);
    void setVertexRect(const CCRect& rect) { m_obRect = rect; }
    void updateQuadVertices();
    // Checks the texture against the batch this sprite draws through (see CCSpriteBatchNode).
    void checkBatchTexture();

    CCTexture2D* m_pobTexture = nullptr;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;
    ccBlendFunc m_sBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad;
    bool m_bOpacityModifyRGB = true;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

}  // namespace engine
