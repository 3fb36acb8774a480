/*
 * Checks that a sprite set up from a frame in one pass, or a used sprite made anew with
 * reinitWithSpriteFrame(), cannot be told from a freshly built one. ExpectSameSprite compares two
 * sprites value by value, down to the bytes of their transforms and quads. UsedSprite supplies a
 * sprite whose values have been changed and which has then been taken off the stage. The last test
 * covers the conditions under which reuse must be refused and the sprite left as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Engine/Actions/CCActionInterval.h"
#include "Engine/EngineFixture.h"
#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteBatchNode.h"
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
    // Being added to a parent sets this, so a reused sprite has to lose the value from its earlier
    // life.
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
    // Bytes are compared, not floats, so even 0 against -0 counts as a difference.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // The inverse is checked separately, as it could be stale while the forward transform is
    // right.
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

// Adds nothing to CCSprite, so its type is the only thing that sets it apart.
class Derived : public CCSprite {};

class SpriteFrameTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The textures differ in their premultiplied flag, so a value that depends on it would
        // show if it were carried over from one texture to the other.
        m_a = Texture("a", false);
        m_b = Texture("b", true);
        // Trimmed frames with an offset, one stored turned in its sheet.
        m_first = CCSpriteFrame::createWithTexture(m_a, CCRect(2, 4, 8, 6), true, CCPoint(1, -2), CCSize(12, 10));
        m_second = CCSpriteFrame::createWithTexture(m_b, CCRect(10, 2, 6, 8), false, CCPoint(-2, 1), CCSize(10, 12));
        m_stage = CCNode::create();
        // Entered by hand, since no scene holds this node. Nodes added to it are then on stage and
        // running.
        m_stage->onEnter();
    }
    void TearDown() override {
        m_stage->onExit();
        EngineTest::TearDown();
    }
    // A sprite of the first frame after a life with every value changed, in a batch on stage, then
    // taken out (with clean-up): held by the caller's one reference alone.
    CCSprite* UsedSprite() {
        // The reference from new passes to the caller, who must release it.
        auto* s = new CCSprite();
        s->initWithSpriteFrame(m_first);
        CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(m_a);
        m_stage->addChild(batch);
        // The batch is on stage already, so the sprite enters as it is added. Order 3 and tag 42
        // are further values that must not survive reuse.
        batch->addChild(s, 3, 42);
        s->setPosition(CCPoint(5, 6));
        s->setAnchorPoint(CCPoint(0, 1));
        s->setScale(2, 3);
        s->setRotation(30);
        s->setSkewX(4);
        s->setSkewY(5);
        s->setVertexZ(2);
        s->setFlipX(true);
        s->setFlipY(true);
        s->setColor(ccColor3B{0, 10, 20});
        s->setOpacity(99);
        s->setCascadeColorEnabled(true);
        s->setCascadeOpacityEnabled(true);
        s->setOpacityModifyRGB(false);
        s->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE});
        s->setTextureRect(CCRect(1, 1, 3, 3));
        s->setVisible(false);
        s->ignoreAnchorPointForPosition(true);
        s->setUserData(this);
        s->setUserObject(CCNode::create());
        s->setOnEnterCallback([this](CCNode*) { ++m_callbacks; });
        s->setOnExitCallback([this](CCNode*) { ++m_callbacks; });
        // The results are dropped. The calls make the sprite work out both transforms from the
        // changed values, so that anything it keeps of them is there to be found later.
        s->nodeToParentTransform();
        s->parentToNodeTransform();
        s->runAction(CCMoveBy::create(1.f, CCPoint(10, 0)));
        s->scheduleUpdate();
        // Clean-up ends the action and the update entry, and with them the references they hold.
        // Without it the sprite would not be reusable.
        batch->removeChild(s, true);
        m_stage->removeChild(batch, true);
        // Entering and leaving the stage above has counted callbacks. From zero, a later count can
        // only come from a callback that outlived the reuse.
        m_callbacks = 0;
        return s;
    }
    CCTexture2D* m_a = nullptr;
    CCTexture2D* m_b = nullptr;
    CCSpriteFrame* m_first = nullptr;
    CCSpriteFrame* m_second = nullptr;
    CCNode* m_stage = nullptr;
    int m_callbacks = 0;
};

}  // namespace

TEST_F(SpriteFrameTest, AFrameIsTakenInOnePassAsTheRectAndThenTheFrameOverIt) {
    // The two steps a sprite of a frame was made by; the one pass must leave the same sprite.
    for (CCSpriteFrame* frame : {m_first, m_second}) {
        // Built the long way as the reference: first the bare texture and rect, then the frame
        // with its offset, rotation and original size.
        auto* stepwise = new CCSprite();
        stepwise->initWithTexture(frame->getTexture(), frame->getRect());
        stepwise->setDisplayFrame(frame);
        CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
        ExpectSameSprite(sprite, stepwise);
        // Also over a sprite that showed something else, flipped.
        sprite->setFlipX(true);
        // Takes the other frame in between, so texture, rect, rotation and offset all change
        // twice. The reference is not flipped, so the flip set above must be gone as well.
        sprite->initWithSpriteFrame(frame == m_first ? m_second : m_first);
        sprite->initWithSpriteFrame(frame);
        ExpectSameSprite(sprite, stepwise);
        stepwise->release();
    }
}

TEST_F(SpriteFrameTest, ASpriteMadeAnewIsWhatANewSpriteOfTheFrameIs) {
    // The used sprite had m_first, so the first round changes the texture and the second stays
    // with it.
    for (CCSpriteFrame* frame : {m_second, m_first}) {
        SCOPED_TRACE(frame == m_first ? "the frame it had" : "another frame of another texture");
        CCSprite* used = UsedSprite();
        ASSERT_TRUE(used->isReusable());
        ASSERT_TRUE(used->reinitWithSpriteFrame(frame));
        CCSprite* fresh = CCSprite::createWithSpriteFrame(frame);
        // Compared before either sprite gets a parent, because adding them one after the other
        // makes values such as the order of arrival differ.
        ExpectSameSprite(used, fresh);
        // The caller's reference is still the only one. The fresh sprite, in contrast, belongs to
        // the pool and is not released here.
        EXPECT_EQ(used->retainCount(), 1u) << "not autoreleased";

        // Alike in a batch on stage too, and the callbacks of its last life stay quiet.
        CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(frame->getTexture());
        m_stage->addChild(batch);
        // The batch is on stage, so this makes the sprite enter, and an enter callback left from
        // its earlier life would be counted.
        batch->addChild(used);
        batch->addChild(fresh);
        EXPECT_EQ(m_callbacks, 0);
        EXPECT_EQ(used->numberOfRunningActions(), 0u);
        EXPECT_EQ(used->getBatchNode(), fresh->getBatchNode());
        EXPECT_EQ(std::memcmp(&used->getQuad(), &fresh->getQuad(), sizeof(ccV3F_C4B_T2F_Quad)), 0);
        m_stage->removeChild(batch, true);
        used->release();
    }
}

// Each case puts one obstacle in the way of an otherwise reusable sprite, expects refusal, then
// removes it and expects the sprite to be reusable again. This shows that the obstacle alone was
// the reason.
TEST_F(SpriteFrameTest, OnlyASpriteNothingElseSeesIsMadeAnew) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to these plain function pointers, which is why the
        // stage is passed in as an argument.
        void (*hold)(CCSprite*, CCNode* stage);
        void (*letGo)(CCSprite*);
    } cases[] = {
        {"held by another reference", [](CCSprite* s, CCNode*) { s->retain(); }, [](CCSprite* s) { s->release(); }},
        {"in a tree", [](CCSprite* s, CCNode* stage) { stage->addChild(s); },
         [](CCSprite* s) { s->removeFromParentAndCleanup(true); }},
        {"with a child", [](CCSprite* s, CCNode*) { s->addChild(CCNode::create()); },
         [](CCSprite* s) { s->removeAllChildrenWithCleanup(true); }},
        {"running an action", [](CCSprite* s, CCNode*) { s->runAction(CCMoveBy::create(1.f, CCPoint(1, 0))); },
         [](CCSprite* s) { s->stopAllActions(); }},
        {"scheduled", [](CCSprite* s, CCNode*) { s->scheduleUpdate(); }, [](CCSprite* s) { s->unscheduleUpdate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCSprite* s = UsedSprite();
        c.hold(s, m_stage);
        EXPECT_FALSE(s->isReusable());
        EXPECT_FALSE(s->reinitWithSpriteFrame(m_second));
        // A refusal must come before any change: the texture is still the first frame's and x is
        // still the 5 set in UsedSprite.
        EXPECT_EQ(s->getTexture(), m_a) << "left as it was";
        EXPECT_EQ(s->getPositionX(), 5.f);
        c.letGo(s);
        EXPECT_TRUE(s->isReusable());
        // Nothing holds the sprite back now, so the null frame is the sole cause of this refusal,
        // and again the position stays.
        EXPECT_FALSE(s->reinitWithSpriteFrame(nullptr));
        EXPECT_EQ(s->getPositionX(), 5.f);
        s->release();
    }
    // A sprite of a kind of its own has values of its own.
    auto* derived = new Derived();
    // Has one reference, no parent, no children and nothing scheduled, so only its type can make
    // it not reusable.
    derived->initWithSpriteFrame(m_first);
    EXPECT_FALSE(derived->isReusable());
    EXPECT_FALSE(derived->reinitWithSpriteFrame(m_second));
    derived->release();
}
