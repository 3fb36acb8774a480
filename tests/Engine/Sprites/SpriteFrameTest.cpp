#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Textures/CCTexture2D.h"

using namespace engine;

namespace {

CCTexture2D* Texture(const char* key, bool premultiplied) {
    std::vector<uint8_t> rgba(32 * 32 * 4, 200);
    auto* t = new CCTexture2D();
    t->initWithRGBA(rgba.data(), 32, 32, premultiplied, kCCTexture2DPixelFormat_RGBA8888);
    t->setKey(key);
    t->autorelease();
    return t;
}

// Every value a sprite shows to the game and to the renderer, one against the other.
void ExpectSameSprite(CCSprite* s, CCSprite* t) {
    EXPECT_EQ(s->getPosition(), t->getPosition());
    EXPECT_EQ(s->getAnchorPoint(), t->getAnchorPoint());
    EXPECT_EQ(s->getAnchorPointInPoints(), t->getAnchorPointInPoints());
    EXPECT_EQ(s->getContentSize(), t->getContentSize());
    EXPECT_EQ(s->getScaleX(), t->getScaleX());
    EXPECT_EQ(s->getScaleY(), t->getScaleY());
    EXPECT_EQ(s->getRotation(), t->getRotation());
    EXPECT_EQ(s->getSkewX(), t->getSkewX());
    EXPECT_EQ(s->getSkewY(), t->getSkewY());
    EXPECT_EQ(s->getVertexZ(), t->getVertexZ());
    EXPECT_EQ(s->getZOrder(), t->getZOrder());
    EXPECT_EQ(s->getTag(), t->getTag());
    EXPECT_EQ(s->getOrderOfArrival(), t->getOrderOfArrival());
    EXPECT_EQ(s->getUserData(), t->getUserData());
    EXPECT_EQ(s->getUserObject(), t->getUserObject());
    EXPECT_EQ(s->isVisible(), t->isVisible());
    EXPECT_EQ(s->isIgnoreAnchorPointForPosition(), t->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(s->getParent(), t->getParent());
    EXPECT_EQ(s->getChildrenCount(), t->getChildrenCount());
    EXPECT_EQ(s->isRunning(), t->isRunning());
    EXPECT_EQ(s->getScheduler(), t->getScheduler());
    EXPECT_EQ(s->getActionManager(), t->getActionManager());
    EXPECT_EQ(s->numberOfRunningActions(), t->numberOfRunningActions());
    const CCAffineTransform a = s->nodeToParentTransform(), b = t->nodeToParentTransform();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    const CCAffineTransform ai = s->parentToNodeTransform(), bi = t->parentToNodeTransform();
    EXPECT_EQ(std::memcmp(&ai, &bi, sizeof ai), 0);

    EXPECT_EQ(s->getColor(), t->getColor());
    EXPECT_EQ(s->getDisplayedColor(), t->getDisplayedColor());
    EXPECT_EQ(s->getOpacity(), t->getOpacity());
    EXPECT_EQ(s->getDisplayedOpacity(), t->getDisplayedOpacity());
    EXPECT_EQ(s->isCascadeColorEnabled(), t->isCascadeColorEnabled());
    EXPECT_EQ(s->isCascadeOpacityEnabled(), t->isCascadeOpacityEnabled());
    EXPECT_EQ(s->isOpacityModifyRGB(), t->isOpacityModifyRGB());

    EXPECT_EQ(s->getTexture(), t->getTexture());
    EXPECT_EQ(s->getBlendFunc(), t->getBlendFunc());
    EXPECT_EQ(s->getTextureRect(), t->getTextureRect());
    EXPECT_EQ(s->isTextureRectRotated(), t->isTextureRectRotated());
    EXPECT_EQ(s->getOffsetPosition(), t->getOffsetPosition());
    EXPECT_EQ(s->isFlipX(), t->isFlipX());
    EXPECT_EQ(s->isFlipY(), t->isFlipY());
    EXPECT_EQ(s->getBatchNode(), t->getBatchNode());
    const ccV3F_C4B_T2F_Quad& q = s->getQuad();
    const ccV3F_C4B_T2F_Quad& r = t->getQuad();
    EXPECT_EQ(std::memcmp(&q, &r, sizeof q), 0) << "vertices, colours and texture coordinates";
}

class SpriteFrameTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Trimmed frames with an offset, one stored turned in its sheet.
        m_first = CCSpriteFrame::createWithTexture(Texture("a", false), CCRect(2, 4, 8, 6), true, CCPoint(1, -2),
                                                   CCSize(12, 10));
        m_second = CCSpriteFrame::createWithTexture(Texture("b", true), CCRect(10, 2, 6, 8), false, CCPoint(-2, 1),
                                                    CCSize(10, 12));
    }
    CCSpriteFrame* m_first = nullptr;
    CCSpriteFrame* m_second = nullptr;
};

}  // namespace

TEST_F(SpriteFrameTest, AFrameIsTakenInOnePassAsTheRectAndThenTheFrameOverIt) {
    // The two steps a sprite of a frame was made by; the one pass must leave the same sprite.
    for (CCSpriteFrame* frame : {m_first, m_second}) {
        auto* stepwise = new CCSprite();
        stepwise->initWithTexture(frame->getTexture(), frame->getRect());
        stepwise->setDisplayFrame(frame);
        CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
        ExpectSameSprite(sprite, stepwise);
        // Also over a sprite that showed something else, flipped.
        sprite->setFlipX(true);
        sprite->initWithSpriteFrame(frame == m_first ? m_second : m_first);
        sprite->initWithSpriteFrame(frame);
        ExpectSameSprite(sprite, stepwise);
        stepwise->release();
    }
}
