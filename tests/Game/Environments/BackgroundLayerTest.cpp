// The background base and its parallax node: layers filled to the spawn edge ahead of the camera,
// sprites moved by their layer's ratio without leaving their batch nodes, scrolled-out sprites
// removed, particle systems pooled by file name; and the decoration records the zones build.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Environments/BackgroundDecor.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

// A background that adds nothing of its own except a count of OnRemove calls, so a test can tell
// how many pieces the base class has let go. The constructor is private, hence the friend
// declaration: the base's CreateBackground template makes the object.
class TestBackground : public BackgroundLayer {
public:
    static TestBackground* create() { return CreateBackground<TestBackground>(); }
    void OnRemove(engine::CCNode*) override { ++removed; }
    int removed = 0;

private:
    friend class BackgroundLayer;
    TestBackground() = default;
};

// Holds one background, a bare node standing in as the camera, and a small texture from which
// every test picture is cut. Tests add layers with AddStripLayer, call Init to fill them and then
// step with Frame. No loaded width is supplied here; tests that need one set its source
// themselves.
class BackgroundLayerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The expected positions and spawn edges in the tests are worked out for this screen
        // set-up.
        testsupport::ResetScreenUtils(0.140625f);
        const std::vector<uint8_t> pixels(100 * 20 * 4, 255);
        m_texture = new engine::CCTexture2D();
        m_texture->initWithRGBA(pixels.data(), 100, 20, false, engine::kCCTexture2DPixelFormat_RGBA8888);
        auto* frames = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        // Three frames share the one texture and differ only in size: a strip piece 100 wide, a
        // decoration 60 by 20 and a rope 4 by 10. The numbers expected below come from these
        // sizes.
        frames->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 100, 20)),
                               "bg_test_100.png");
        frames->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 60, 20)),
                               "decor_test_60.png");
        frames->addSpriteFrame(engine::CCSpriteFrame::createWithTexture(m_texture, engine::CCRect(0, 0, 4, 10)),
                               "decor_rope.png");
        m_camera = engine::CCNode::create();
        // create() hands out an autoreleased object, so the fixture retains the camera and the
        // background and releases both in TearDown.
        m_camera->retain();
        m_background = TestBackground::create();
        m_background->retain();
        m_background->SetCameraSource([this] { return m_camera; });
        // A fixed seed makes the random gaps, flips and draws the same on every run.
        Random::SeedForTesting(5);
    }
    void TearDown() override {
        m_background->release();
        m_camera->release();
        auto* frames = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
        // The frame cache is shared by the whole test program, so frames put in by name are taken
        // out by name; otherwise they would stay visible to later tests and keep the texture in
        // use.
        for (const char* name : {"bg_test_100.png", "decor_test_60.png", "decor_rope.png"})
            frames->removeSpriteFrameByName(name);
        m_texture->release();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    // Adds a layer made of the 100-wide picture at height 10, with gaps up to maxGap, and returns
    // it. The background owns the layer, so the pointer is good only while the background lives.
    ParallaxDesc* AddStripLayer(float ratio, float maxGap = 0.f) {
        m_background->AddLayer(std::make_unique<ParallaxDesc>(1.f, engine::CCPoint(ratio, 1.f), 1, 0, 2,
                                                              std::vector<std::string>{"bg_test_100.png"}, 10.f, maxGap));
        return m_background->GetLayers().back().get();
    }
    // One frame as the level runs it: the camera moves, the node follows it, the layer updates and draws.
    void Frame(float cameraX) {
        m_camera->setPositionX(cameraX);
        m_background->GetParallaxNode()->setPosition(m_camera->getPosition());
        m_background->update(1.f / 60.f);
        m_background->visit();
    }

    engine::CCTexture2D* m_texture = nullptr;
    engine::CCNode* m_camera = nullptr;
    TestBackground* m_background = nullptr;
};

TEST_F(BackgroundLayerTest, ALayerIsFilledEdgeToEdgeUpToTheSpawnEdge) {
    ParallaxDesc* desc = AddStripLayer(0.5f);
    // The loaded width holds removal back by 1000 x 0.5 = 500 camera points. The first sprite
    // would otherwise be due at camera 196 and would be missing from the count taken at 200.
    m_background->SetLoadedWidthSource([] { return 1000.f; });
    m_background->Init();
    EXPECT_NE(m_background->GetParallaxNode(), nullptr);
    EXPECT_EQ(m_background->GetParallaxNode()->getParent(), m_background);
    EXPECT_EQ(m_background->GetParallaxNode()->getZOrder(), BackgroundLayer::kParallaxZ);
    // Sprites 100 wide overlap by 2: at -2, 96, 194, ... until x reaches 650 (scale 1).
    ASSERT_EQ(desc->nodes.size(), 7u);
    float expected = -2.f;
    for (engine::CCNode* node : desc->nodes) {
        EXPECT_FLOAT_EQ(node->getPosition().x, expected);
        EXPECT_FLOAT_EQ(node->getPosition().y, 10.f);
        EXPECT_EQ(node->getParent(), m_background->GetBatchNode(2, nullptr));  // drawn in the layer's batch
        expected += 98.f;
    }
    EXPECT_GE(desc->nextX, m_background->GetSpawnEdge(desc));
    // Filled again only as far as the camera's advance needs: 200 camera points are 100 layer points.
    Frame(200.f);
    // The edge has moved from 650 to 750 in layer points. The eighth sprite goes in at 684, and
    // the one after it would start at 782, beyond the edge.
    EXPECT_EQ(desc->nodes.size(), 8u);
}

TEST_F(BackgroundLayerTest, EachLayerScrollsByItsRatio) {
    ParallaxDesc* slow = AddStripLayer(0.9f);
    ParallaxDesc* fast = AddStripLayer(0.2f);
    ParallaxDesc* world = AddStripLayer(0.f);
    m_background->Init();
    Frame(0.f);
    // At a camera step of 100 the sprites are expected to move by -10, -80 and -100 for the ratios
    // 0.9, 0.2 and 0.
    for (ParallaxDesc* desc : {slow, fast, world}) {
        // The sprite is looked up anew for each layer. In the ratio 0 layer the first sprite ends
        // at 98 and is already gone after the first pass's frame at 100, so that layer's turn
        // measures the second one, which ends at 196.
        engine::CCNode* node = desc->nodes.front();
        const float before = node->getPositionX();
        Frame(100.f);
        // On screen the sprite moves 100 x (1 - r) to the left: r x 100 relative to the world.
        EXPECT_NEAR(node->getPositionX() - before, -100.f * (1.f - desc->ratio.x), 1e-3f) << desc->ratio.x;
        Frame(0.f);
    }
    // A still camera touches no sprite: nothing is dirty after a frame without movement.
    Frame(0.f);
    // The loop ended with the camera back at 0, and the extra frame kept it there, so no group may
    // still be waiting to move its sprites.
    for (ParallaxNodeRepresent* group : m_background->GetParallaxNode()->GetGroups()) EXPECT_FALSE(group->IsDirty());
}

TEST_F(BackgroundLayerTest, ScrolledOutSpritesGoAndALongRunHoldsABoundedNumber) {
    ParallaxDesc* desc = AddStripLayer(0.5f, 30.f);
    float loaded = 0.f;
    // The source is captured by reference, so the test can change the loaded width in the middle
    // of the run.
    m_background->SetLoadedWidthSource([&loaded] { return loaded; });
    m_background->Init();
    engine::CCNode* first = desc->nodes.front();
    // Kept alive past its removal, because its parent is read after the background has dropped it.
    first->retain();
    const int tag = first->getTag();  // (-2 + 100) / 0.5
    EXPECT_EQ(tag, 196);
    // The tag is the camera position at which the sprite's right edge reaches the left of the
    // screen. Being exactly there is not enough: the sprite goes only once the camera is beyond
    // its tag.
    Frame(196.f);
    EXPECT_EQ(first->getParent(), m_background->GetBatchNode(2, nullptr));  // not yet past
    Frame(196.5f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(m_background->removed, 1);
    first->release();

    // The loaded segments hold back the removal by their width times the ratio.
    loaded = 1000.f;
    size_t most = 0;
    for (float x = 200.f; x < 40000.f; x += 7.f) {
        Frame(x);
        most = std::max(most, m_background->GetPlacedCount());
        ASSERT_FALSE(desc->nodes.empty()) << x << " " << desc->nextX;
        // The front sprite is the one due first. With 1000 loaded and ratio 0.5 it may outlive its
        // tag by 500 camera points, but no longer.
        EXPECT_GE(static_cast<float>(desc->nodes.front()->getTag()), x - 1000.f * 0.5f);  // nothing overdue
    }
    // Held-back sprites reach 250 layer points behind the camera and new ones about 650 ahead. At
    // one sprite per 98 points that is around ten, and gaps only make it fewer, so 20 leaves room.
    EXPECT_LE(most, 20u);
    // With a single layer the two counts must agree: a removed sprite may not linger in the batch,
    // nor a listed one be missing from it.
    EXPECT_EQ(m_background->GetBatchNode(2, nullptr)->getChildrenCount(), m_background->GetPlacedCount());
}

// Wide pieces are kept in a list of their own, apart from the strip's sprites, so one that is due
// goes even while narrow sprites laid around it are still on screen.
TEST_F(BackgroundLayerTest, AWideNodeDoesNotWaitForNarrowOnes) {
    ParallaxDesc* desc = AddStripLayer(0.f);
    m_background->Init();
    auto* wide = engine::CCNode::create();
    wide->setContentSize(engine::CCSize(500.f, 10.f));
    // The node is no picture from the layer's batch, so it gets the background itself as its
    // parent before it is registered for scrolling.
    m_background->addChild(wide);
    m_background->AddParallaxSprite(wide, engine::CCPoint(0.f, 0.f), desc);
    EXPECT_EQ(desc->wideNodes.back(), wide);
    // Right edge 0 + 500, divided by 1 - 0 for ratio 0, gives camera position 500; the frame at
    // 501 is therefore just past it.
    EXPECT_EQ(wide->getTag(), 500);
    Frame(501.f);
    EXPECT_TRUE(desc->wideNodes.empty());
    EXPECT_EQ(wide->getParent(), nullptr);
}

TEST_F(BackgroundLayerTest, MissingPicturesAndParticlesAreLeftOut) {
    m_background->AddLayer(std::make_unique<ParallaxDesc>(1.f, engine::CCPoint(0.5f, 1.f), 1, 0, 2,
                                                          std::vector<std::string>{"no_such_frame.png"}, 0.f, 0.f));
    m_background->Init();
    ParallaxDesc* desc = m_background->GetLayers().back().get();
    EXPECT_TRUE(desc->nodes.empty());
    EXPECT_GE(desc->nextX, m_background->GetSpawnEdge(desc));  // the layer still reaches its edge
    Frame(1000.f);
    EXPECT_GE(desc->nextX, m_background->GetSpawnEdge(desc));

    int attempts = 0;
    // Counts how often the pool really asks for a new system; the file does not exist, so each
    // attempt yields null.
    auto make = [&attempts]() -> ParticleSystemQuad* {
        ++attempts;
        return ParticleSystemQuad::create("particles/no_such_effect.plist");
    };
    EXPECT_EQ(m_background->NewPooledParticle("particles/no_such_effect.plist", make), nullptr);
    EXPECT_EQ(m_background->NewPooledParticle("particles/no_such_effect.plist", make), nullptr);
    EXPECT_EQ(attempts, 1);  // tried (and reported) once
    // A failed name is remembered without leaving a null entry in the pool.
    EXPECT_TRUE(m_background->GetParticlePool().empty());
}

// Drives the parallax node directly, without a background. A sprite keeps its own parent; the node
// only assigns it to a group and sets its position from the group's.
TEST_F(BackgroundLayerTest, ParallaxGroupsByRatioAndScaleRatio) {
    ParallaxNode* node = ParallaxNode::create();
    engine::CCNode* parent = engine::CCNode::create();
    parent->addChild(node);
    node->setPosition(engine::CCPoint(100.f, 0.f));
    auto sprite = [] {
        auto* s = engine::CCNode::create();
        s->setPosition(engine::CCPoint(10.f, 20.f));
        return s;
    };
    engine::CCNode* a = sprite();
    parent->addChild(a);
    node->AddChild(a, 1, engine::CCPoint(0.5f, 0.f), 1.f);
    ASSERT_EQ(node->GetGroups().size(), 1u);
    // The node stands at 100, so a group with ratio 0.5 is at -50, and the sprite placed at 10
    // ends up at -40. Its height stays 20 because the vertical ratio is 0.
    EXPECT_EQ(node->GetGroups()[0]->getPosition(), engine::CCPoint(-50.f, 0.f));
    EXPECT_EQ(a->getPosition(), engine::CCPoint(-40.f, 20.f));
    // The user object leads from a sprite back to its group, so it is not free for other use while
    // the sprite is registered.
    EXPECT_EQ(a->getUserObject(), node->GetGroups()[0]);
    // Ratios are compared with a tolerance: 0.505 joins the 0.5 group, while 0.52 gets one of its
    // own. The same ratio with another scale ratio is a separate group too.
    node->AddChild(sprite(), 1, engine::CCPoint(0.505f, 0.f), 1.f);
    EXPECT_EQ(node->GetGroups().size(), 1u);
    node->AddChild(sprite(), 1, engine::CCPoint(0.52f, 0.f), 1.f);
    node->AddChild(sprite(), 1, engine::CCPoint(0.5f, 0.f), 0.5f);
    EXPECT_EQ(node->GetGroups().size(), 3u);

    // Scaled to 2 with scale ratio 0.5 the group scale is 1.5.
    engine::CCNode* b = sprite();
    parent->addChild(b);
    node->setPosition(engine::CCPoint(60.f, 0.f));
    node->AddChild(b, 1, engine::CCPoint(0.5f, 0.f), 0.5f);
    node->visit();
    node->setScale(2.f);
    node->visit();
    // Groups stay in order of creation, so index 2 is the one with ratio 0.5 and scale ratio 0.5,
    // which b joined.
    ParallaxNodeRepresent* half = node->GetGroups()[2];
    EXPECT_FLOAT_EQ(half->getScale(), 1.5f);
    // The position is computed from the sprite's original place (10, 20) and not from where it was
    // last put; otherwise the offset would build up with every visit.
    EXPECT_NEAR(b->getPositionX(), (half->getPositionX() + 10.f) * 1.5f, 1e-4f);
    EXPECT_NEAR(b->getPositionY(), 20.f * 1.5f, 1e-4f);

    // removeChild with the cleanup flag leaves everything; the plain form forgets the sprite.
    node->removeChild(b, true);
    EXPECT_EQ(half->GetRegistered().count(b), 1u);
    node->removeChild(b);
    EXPECT_EQ(half->GetRegistered().count(b), 0u);
    const engine::CCPoint kept = b->getPosition();
    // A large move shows that the forgotten sprite is no longer driven, although it is still a
    // child of its parent.
    node->setPosition(engine::CCPoint(500.f, 0.f));
    node->visit();
    EXPECT_EQ(b->getPosition(), kept);
}

TEST_F(BackgroundLayerTest, DecorationsHangOnRopesAndTakeTheirParts) {
    BackgroundDecor decor("decor_test_60.png", 100, false);
    decor.SetHanging(30.f, 30.f, engine::CCPoint(0.f, 0.f));
    decor.offsetYMin = decor.offsetYMax = 50.f;
    // Each group contributes at most one part, and an empty group contributes none, so two groups
    // give one part here.
    decor.AddPartGroups({{DecorPart("decor_rope.png", engine::CCPoint(10.f, 0.f), false)}, {}});
    engine::CCPoint p(5.f, 7.f);
    engine::CCSprite* node = decor.CreateSprite(DecorDesc{{10, 20, 30}, 1.f, 1.f, 0.5f}, p);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(p.y, ScreenUtils::GetScreenSize().height);  // the y offset is ignored when hanging
    // The picture is 20 high, so anchor 1.5 lies 30 above its bottom edge. Pinned to the top of
    // the screen, the picture has its bottom edge 30 below and its top edge 10 below.
    EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 30.f / 20.f);  // hangs the rope's length below the top
    ASSERT_EQ(node->getChildrenCount(), 2u);                   // the rope and one part
    auto* rope = static_cast<engine::CCSprite*>(node->getChildren()->objectAtIndex(0));
    // The rope picture is 10 high and is stretched to the length of 30; its width factor 0.5 is
    // the last value of the DecorDesc.
    EXPECT_FLOAT_EQ(rope->getScaleY(), 3.f);
    EXPECT_FLOAT_EQ(rope->getScaleX(), 0.5f);
    EXPECT_EQ(rope->getColor(), (engine::ccColor3B{10, 20, 30}));
    auto* part = static_cast<engine::CCSprite*>(node->getChildren()->objectAtIndex(1));
    EXPECT_FLOAT_EQ(part->getPositionX(), 10.f);

    // A flipped part of a centred decoration is mirrored about its centre.
    BackgroundDecor centred("decor_test_60.png", 100, true);
    centred.AddPartGroups({{DecorPart("decor_rope.png", engine::CCPoint(10.f, 0.f), true)}});
    bool sawFlip = false, sawPlain = false;
    // The flip is drawn at random, so many sprites are made to see both outcomes. The picture is
    // 60 wide with its centre at 30: the part's offset of 10 puts it at 40, or at 20 when
    // mirrored.
    for (int i = 0; i < 40; ++i) {
        engine::CCPoint q;
        engine::CCSprite* n = centred.CreateSprite(DecorDesc{}, q);
        auto* c = static_cast<engine::CCSprite*>(n->getChildren()->objectAtIndex(0));
        if (c->isFlipX()) {
            sawFlip = true;
            EXPECT_FLOAT_EQ(c->getPositionX(), 20.f);
        } else {
            sawPlain = true;
            EXPECT_FLOAT_EQ(c->getPositionX(), 40.f);
        }
    }
    EXPECT_TRUE(sawFlip && sawPlain);
    EXPECT_EQ(decor.CreateParticle(DecorDesc{}), nullptr);  // no particle named

    // A missing frame gives no node, and the bag helpers draw every entry once.
    engine::CCPoint r;
    EXPECT_EQ(BackgroundDecor("no_such_frame.png", 0, false).CreateSprite(DecorDesc{}, r), nullptr);
    std::vector<int> bag{1, 2, 3};
    // Each call takes the drawn element out of the bag, so three calls empty it and a fourth has
    // nothing to return and throws.
    std::vector<int> drawn{TakeRandomElement(bag), TakeRandomElement(bag), TakeRandomElement(bag)};
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(TakeRandomElement(bag), const char*);
}

TEST_F(BackgroundLayerTest, AnAnimatedDecorationIsAFigurePlayingItsLoop) {
    // Declared first so that the resource files stay switched until everything else in the test
    // has finished with them.
    testsupport::ScopedResourceFiles files(QUILL_RESOURCES_DIR, {"ipad"});
    TextureManager::Instance().AddToGroup(2, "forest");  // the figure's part pictures
    BackgroundDecor decor("ignis", 100, false);
    // With animated set, the first name is that of a figure instead of a sprite frame, and
    // CreateSprite returns an FTCCharacter behind the CCSprite pointer.
    decor.animated = true;
    decor.animation = "ignis_3b";
    engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
    bool sawFlip = false, sawPlain = false;
    for (int i = 0; i < 16; ++i) {
        engine::CCPoint p;
        auto* figure = dynamic_cast<FTCCharacter*>(decor.CreateSprite(DecorDesc{{10, 20, 30}, 0.5f, 0.5f, 0.f}, p));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->GetState().name, "ignis_3b");
        EXPECT_TRUE(figure->GetState().loop);
        EXPECT_TRUE(scheduler->isScheduled(schedule_selector(FTCCharacter::Update), figure));  // plays by itself
        EXPECT_EQ(figure->getColor(), (engine::ccColor3B{10, 20, 30}));
        EXPECT_FLOAT_EQ(figure->getScale(), 0.5f);
        ASSERT_GT(figure->getChildrenCount(), 0u);
        if (figure->isFlipX()) {
            sawFlip = true;
            for (engine::CCObject* child : *figure->getChildren())  // its parts turn with it
                EXPECT_TRUE(static_cast<engine::CCSprite*>(child)->isFlipX());
        } else {
            sawPlain = true;
        }
        // The figure was never added to a parent, so no removal will unschedule it; the test has
        // to do so before moving on to the next one.
        figure->cleanup();  // as its removal from the background does: the scheduler lets go
    }
    EXPECT_TRUE(sawFlip && sawPlain);
    // The prototypes and the texture group live in shared singletons and would otherwise carry
    // over into later tests.
    FTCPrototypeCache::Clear();
    TextureManager::Instance().ReleaseGroup(2);
}

}  // namespace
