#include <gtest/gtest.h>

#include "Engine/Sprites/CCSprite.h"
#include "Engine/Sprites/CCSpriteBatchNode.h"
#include "Engine/Sprites/CCSpriteFrame.h"
#include "Engine/Textures/Image.h"
#include "RenderFixture.h"

namespace {

using gltest::Px;

const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class SpriteRenderTest : public gltest::RenderTest {
protected:
    // A quadrant sprite 40 x 40 points centred at (x, y).
    engine::CCSprite* sprite(engine::CCTexture2D* t, float x, float y) {
        auto* s = engine::CCSprite::createWithTexture(t);
        s->setScale(10);
        s->setPosition(engine::CCPoint(x, y));
        return s;
    }
    // The four quadrants of a 40-point sprite centred at (x, y): top-left, top-right, bottom-left, bottom-right.
    std::array<Px, 4> quadrants(int x, int y) const { return {at(x - 10, y + 10), at(x + 10, y + 10), at(x - 10, y - 10), at(x + 10, y - 10)}; }
};

}  // namespace

TEST_F(SpriteRenderTest, PositionFlipsColourAndOpacity) {
    engine::CCTexture2D* t = QuadrantTexture("quadrants");
    struct Case {
        const char* name;
        bool flipX, flipY;
        std::array<Px, 4> expected;
    } cases[] = {
        {"plain", false, false, {kRed, kGreen, kBlue, kWhite}},
        {"flip x", true, false, {kGreen, kRed, kWhite, kBlue}},
        {"flip y", false, true, {kBlue, kWhite, kRed, kGreen}},
        {"flip both", true, true, {kWhite, kBlue, kGreen, kRed}},
    };
    std::vector<engine::CCSprite*> sprites;
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(sprite(t, 40 + 60 * i, 60));
        sprites.back()->setFlipX(cases[i].flipX);
        sprites.back()->setFlipY(cases[i].flipY);
        m_scene->addChild(sprites.back());
    }
    auto* faded = sprite(t, 40, 160);
    faded->setOpacity(128);
    m_scene->addChild(faded);
    auto* tinted = sprite(t, 100, 160);
    tinted->setColor(engine::ccColor3B{0, 255, 0});
    m_scene->addChild(tinted);
    auto* turned = sprite(t, 160, 160);
    turned->setRotation(90);  // clockwise: the top-left quadrant goes to the top-right
    m_scene->addChild(turned);

    unsigned draws = frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quadrants(40 + 60 * i, 60), cases[i].expected) << cases[i].name;
    EXPECT_EQ(at(40 + 25, 60), kBlack) << "nothing outside the sprite";
    // The opaque ones may go first, without blending, in a call of their own.
    EXPECT_LE(draws, 2u) << "sprites of one texture and blend join one draw call, batched or not";

    Px fadedRed = quadrants(40, 160)[0];
    EXPECT_NEAR(fadedRed[0], 128, 2) << "premultiplied half opacity over black";
    EXPECT_EQ(quadrants(100, 160)[3], kGreen) << "the white quadrant takes the tint";
    EXPECT_EQ(quadrants(100, 160)[0], kBlack) << "red has no green in it";
    EXPECT_EQ(quadrants(160, 160)[1], kRed);
    EXPECT_EQ(quadrants(160, 160)[0], kBlue);
}

TEST_F(SpriteRenderTest, BatchDrawsAllItsSpritesInOneCallWithItsBlendFunction) {
    engine::CCTexture2D* t = QuadrantTexture("atlas");
    auto* batch = engine::CCSpriteBatchNode::createWithTexture(t);
    m_scene->addChild(batch);
    engine::CCSprite* last = nullptr;
    for (int i = 0; i < 3; ++i) batch->addChild(last = sprite(t, 40 + 60 * i, 60));
    // A sprite's children are batched too, in its space.
    auto* child = engine::CCSprite::createWithTexture(t);
    child->setPosition(engine::CCPoint(2, 2));  // the parent's centre (content 4x4 points)
    last->addChild(child);
    EXPECT_EQ(frame(), 1u) << "one draw call for the whole batch";
    EXPECT_EQ(quadrants(40, 60), (std::array<Px, 4>{kRed, kGreen, kBlue, kWhite}));
    EXPECT_EQ(quadrants(160, 60), (std::array<Px, 4>{kRed, kGreen, kBlue, kWhite}))
        << "the nested child covers the centre of its parent at scale 10: same quadrants";

    // Additive blending through the batch: blue over red (a second batch on top) gives magenta.
    auto* additive = engine::CCSpriteBatchNode::createWithTexture(t);
    additive->setBlendFunc(engine::ccBlendFunc{GL_ONE, GL_ONE});
    auto* over = sprite(t, 40, 60);
    over->setFlipY(true);  // blue on top-left, over the red
    additive->addChild(over);
    m_scene->addChild(additive);
    EXPECT_EQ(frame(), 2u);
    EXPECT_EQ(quadrants(40, 60)[0], (Px{255, 0, 255, 255}));
}

// A decoded picture handed over whole (its own RGBA8888 layout, not copied) draws as one converted
// to another format does.
TEST_F(SpriteRenderTest, ATextureTakesADecodedPictureWholeOrConverted) {
    for (engine::CCTexture2DPixelFormat format :
         {engine::kCCTexture2DPixelFormat_RGBA8888, engine::kCCTexture2DPixelFormat_RGBA4444}) {
        engine::Image image;
        image.width = image.height = 4;
        image.hasAlpha = image.premultiplied = true;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool top = y < 2, left = x < 2;  // the quadrants of QuadrantTexture
                uint8_t c[4] = {0, 0, 0, 255};
                if (top && left) c[0] = 255;
                if (top && !left) c[1] = 255;
                if (!top && left) c[2] = 255;
                if (!top && !left) c[0] = c[1] = c[2] = 255;
                image.rgba.insert(image.rgba.end(), c, c + 4);
            }
        engine::CCTexture2D::setDefaultAlphaPixelFormat(format);
        auto* t = new engine::CCTexture2D();
        const bool made = t->initWithImage(std::move(image));
        engine::CCTexture2D::setDefaultAlphaPixelFormat(engine::kCCTexture2DPixelFormat_RGBA8888);
        ASSERT_TRUE(made) << "format " << format;
        t->setAliasTexParameters();
        t->autorelease();
        EXPECT_EQ(t->getPixelFormat(), format);
        m_scene->removeAllChildrenWithCleanup(true);
        m_scene->addChild(sprite(t, 60, 60));
        frame();
        EXPECT_EQ(quadrants(60, 60), (std::array<Px, 4>{kRed, kGreen, kBlue, kWhite})) << "format " << format;
    }
}

// Neighbouring draws of one texture and blend join one call, batch nodes and loose sprites alike;
// a change of texture or blend starts another. Drawn at one place, the last one stays on top (and
// an opaque one hides those it wholly covers: each step but the last is drawn a little bigger).
TEST_F(SpriteRenderTest, DrawsJoinUntilTheTextureOrBlendChangesAndKeepTheirOrder) {
    engine::CCTexture2D* a = QuadrantTexture("join a");
    engine::CCTexture2D* b = QuadrantTexture("join b");
    a->retain();  // over the cases: each case's sprites go, and with them their hold
    b->retain();
    const engine::ccBlendFunc additive{GL_ONE, GL_ONE};
    struct Step {
        char texture;  // 'a' or 'b'
        bool batched;  // through a batch node of its texture
        bool additive;
        bool flipped;  // upside down: its top-left quadrant blue instead of red
        float turn = 0;  // degrees
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        unsigned draws;
        Px topLeft;  // at the place all of them cover
    } cases[] = {
        {"three loose sprites", {{'a', false, false, false}, {'a', false, false, false}, {'a', false, false, true}}, 1, kBlue},
        {"loose, batch, loose", {{'a', false, false, true}, {'a', true, false, false}, {'a', false, false, false}}, 1, kRed},
        // b turned a little, so that it is not cut round the last a and keeps it from joining the first
        {"another texture between", {{'a', false, false, false}, {'b', false, false, true, 3}, {'a', false, false, false}}, 3, kRed},
        {"another blend after", {{'a', false, false, false}, {'a', true, true, true}}, 2, (Px{255, 0, 255, 255})},
    };
    for (const Case& c : cases) {
        m_scene->removeAllChildrenWithCleanup(true);
        for (const Step& step : c.steps) {
            engine::CCTexture2D* t = step.texture == 'a' ? a : b;
            engine::CCSprite* s = sprite(t, 60, 60);
            s->setScale(s->getScale() + float(c.steps.size() - 1 - std::size_t(&step - c.steps.data())));
            s->setFlipY(step.flipped);
            s->setRotation(step.turn);
            if (step.batched) {
                auto* batch = engine::CCSpriteBatchNode::createWithTexture(t);
                if (step.additive) batch->setBlendFunc(additive);
                batch->addChild(s);
                m_scene->addChild(batch);
            } else {
                if (step.additive) s->setBlendFunc(additive);
                m_scene->addChild(s);
            }
        }
        EXPECT_EQ(frame(), c.draws) << c.name;
        EXPECT_EQ(quadrants(60, 60)[0], c.topLeft) << c.name;
    }
    m_scene->removeAllChildrenWithCleanup(true);
    a->release();
    b->release();
}

TEST_F(SpriteRenderTest, TrimmedAndRotatedFramesKeepTheirUntrimmedBox) {
    engine::CCTexture2D* t = QuadrantTexture("sheet");
    // The top-left red quadrant (2x2 pixels) of a 4x4 original, offset so it sits in the top-left.
    auto* trimmed = engine::CCSpriteFrame::createWithTexture(t, engine::CCRect(0, 0, 2, 2), false,
                                                             engine::CCPoint(-1, 1), engine::CCSize(4, 4));
    auto* s = engine::CCSprite::createWithSpriteFrame(trimmed);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize().width, 4) << "content size is the untrimmed size";
    s->setScale(10);
    s->setPosition(engine::CCPoint(60, 60));
    m_scene->addChild(s);
    frame();
    EXPECT_EQ(at(50, 70), kRed);
    EXPECT_EQ(at(70, 70), kBlack);
    EXPECT_EQ(at(50, 50), kBlack);
    s->setFlipX(true);  // the offset mirrors too
    frame();
    EXPECT_EQ(at(70, 70), kRed);
    EXPECT_EQ(at(50, 70), kBlack);

    EXPECT_FALSE(engine::CCSprite::createWithSpriteFrameName("no such frame"));
    EXPECT_FALSE(engine::CCSprite::create("/no/such/file.png"));
}

TEST_F(SpriteRenderTest, BatchRefusesASpriteOfAnotherTexture) {
    // The GL driver runs threads: the death test re-runs the program instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::CCTexture2D* atlas = QuadrantTexture("figures.png");
    engine::CCTexture2D* other = QuadrantTexture("other.png");
    auto* batch = engine::CCSpriteBatchNode::createWithTexture(atlas);
    batch->setTag(7);
    batch->addChild(engine::CCSprite::create());  // an empty sprite passes
    auto* nested = engine::CCSprite::createWithTexture(atlas);
    batch->addChild(nested);
#ifndef NDEBUG
    // Where assertions are on, the refusal also stops the program, so that it cannot pass unseen.
    EXPECT_DEATH(batch->addChild(engine::CCSprite::createWithTexture(other)),
                 "tag 7, texture figures.png\\) refuses a sprite of texture other.png, rect \\(0, 0, 4, 4\\)");
    EXPECT_DEATH(nested->addChild(engine::CCSprite::createWithTexture(other)), "refuses a sprite of texture other.png");
    EXPECT_DEATH(nested->setTexture(other), "refuses");
#else
    // Without assertions the refusal is what it does: reported once, and the sprite not added
    // (or, for a texture changed in place, not drawn through the batch).
    testing::internal::CaptureStderr();
    auto* foreign = engine::CCSprite::createWithTexture(other);
    batch->addChild(foreign);
    auto* foreignChild = engine::CCSprite::createWithTexture(other);
    nested->addChild(foreignChild);
    nested->setTexture(other);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(foreign->getParent(), nullptr);
    EXPECT_EQ(foreignChild->getParent(), nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_FALSE(batch->acceptsTextureOf(nested));
    EXPECT_NE(reported.find("tag 7, texture figures.png) refuses a sprite of texture other.png, rect (0, 0, 4, 4)"),
              std::string::npos)
        << reported;
#endif
}

TEST_F(SpriteRenderTest, SmoothedSheetFramesDoNotBlendInTheirNeighboursAtTheirEdges) {
    // A 4 x 4 sheet: the left half opaque red, the right half transparent.
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {
            rgba[size_t(y * 4 + x) * 4 + 0] = 255;
            rgba[size_t(y * 4 + x) * 4 + 3] = 255;
        }
    auto* t = new engine::CCTexture2D();
    ASSERT_TRUE(t->initWithRGBA(rgba.data(), 4, 4, true, engine::kCCTexture2DPixelFormat_RGBA8888));
    t->setAntiAliasTexParameters();
    t->autorelease();
    // The red frame drawn at a scale that puts its edge between pixels: its last column is red.
    auto* s = engine::CCSprite::createWithTexture(t, engine::CCRect(0, 0, 2, 4));
    s->setAnchorPoint(engine::CCPoint(0, 0));
    s->setScale(10.3f);
    s->setPosition(engine::CCPoint(10, 10));
    m_scene->addChild(s);
    frame();
    EXPECT_EQ(at(10 + 20, 30), kRed) << "the frame's right edge";
    EXPECT_EQ(at(11, 30), kRed) << "its left edge";
}
