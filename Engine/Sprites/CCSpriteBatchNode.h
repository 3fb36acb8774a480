#pragma once
// Draws its sprite descendants with one texture and one blend function in one draw call. Every
// sprite with a texture and a non-empty rect inside it must use the batch's texture: a sprite of
// another texture is refused with an error naming both (an assertion in debug builds; in release
// builds it is left undrawn and the error is logged once per pair of textures).
#include <set>
#include <string>
#include <utility>

#include "Engine/Geometry/ccTypes.h"
#include "Engine/Nodes/CCNode.h"

namespace engine {

class CCSprite;
class CCTexture2D;

class CCSpriteBatchNode : public CCNode {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    CCSpriteBatchNode() = default;
    ~CCSpriteBatchNode() override;

    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity = kDefaultCapacity);
    static CCSpriteBatchNode* createWithTexture(CCTexture2D* texture, unsigned int capacity = kDefaultCapacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
    bool initWithFile(const char* fileImage, unsigned int capacity);
    bool init() override;

    virtual CCTexture2D* getTexture() { return m_pobTexture; }
    virtual void setTexture(CCTexture2D* texture);
    // Applies to every sprite drawn through the batch.
    void setBlendFunc(const ccBlendFunc& blend) { m_blendFunc = blend; }
    const ccBlendFunc& getBlendFunc() const { return m_blendFunc; }

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    // addChild(sprite, zOrder) of this class for a child known to be a sprite.
    void addSprite(CCSprite* sprite, int zOrder);
    void addSprite(CCSprite* sprite, int zOrder, int tag);
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;

    // True when `sprite` may draw through this batch. Otherwise reports the mismatch.
    virtual bool acceptsTextureOf(CCSprite* sprite);
    // Checks `node` and every sprite below it (on entering the batch).
    bool checkSubtree(CCNode* node);
    // The same for a node known to be a sprite.
    bool checkSpriteSubtree(CCSprite* sprite);

protected:
    void updateBlendFunc();
    CCTexture2D* m_pobTexture = nullptr;
    ccBlendFunc m_blendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    std::set<std::pair<const void*, const void*>> m_reported;
};

}  // namespace engine
