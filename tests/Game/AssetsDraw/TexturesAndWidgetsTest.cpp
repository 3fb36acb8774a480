// Sheets by group, frame animations, batch layers, labelled values and framed panels.
#include "DrawFixture.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/LabelSprite.h"

using namespace game;

namespace {
using TexturesTest = assetstest::DrawTest;
engine::CCSpriteFrameCache* Frames() { return engine::CCSpriteFrameCache::sharedSpriteFrameCache(); }
}  // namespace

TEST_F(TexturesTest, SheetsRememberTheirFramesAndReloadDroppedOnes) {
    TextureManager textures;
    EXPECT_EQ(engine::CCTexture2D::defaultAlphaPixelFormat(), engine::kCCTexture2DPixelFormat_RGBA4444);
    textures.AddToGroupWithFormat(4, "figure2", engine::kCCTexture2DPixelFormat_RGBA8888);
    EXPECT_EQ(engine::CCTexture2D::defaultAlphaPixelFormat(), engine::kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(textures.GetFrameMap().at("blast_01.png"), "figure2");
    EXPECT_EQ(textures.GetFrameMap().at("fig_torso.png"), "figure2");  // this manager saw figure2 first

    // A frame the engine dropped comes back through its sheet.
    Frames()->removeSpriteFrameByName("blast_02.png");
    EXPECT_EQ(Frames()->spriteFrameByName("blast_02.png"), nullptr);
    EXPECT_NE(textures.CreateSprite("blast_02.png", 1), nullptr);
    EXPECT_EQ(textures.CreateSprite("no_such_frame.png", 1), nullptr);

    // A sheet whose texture is already cached adds nothing to the frame map.
    TextureManager late;
    late.AddToGroup(1, "figure2");
    EXPECT_TRUE(late.GetFrameMap().empty());

    textures.ReleaseGroup(4);
    EXPECT_EQ(textures.GetFrameMap().count("blast_01.png"), 0u);
    EXPECT_EQ(textures.GetFrameMap().count("fig_torso.png"), 0u);  // erased although figure still has it
    EXPECT_EQ(textures.GetSpriteFrame("blast_01.png"), nullptr);
}

TEST_F(TexturesTest, NumberedFrameAnimations) {
    TextureManager textures;
    textures.AddToGroup(4, "figure2");
    struct Case {
        int first, last;
        bool pingPong;
        unsigned frames;
    } cases[] = {{1, 3, false, 3}, {1, 3, true, 6}, {2, 2, true, 2}, {3, 1, false, 0}, {100, 100, false, 1},
                 {1, 5, false, 3}};  // 04 and 05 are in no sheet: left out
    for (const Case& c : cases) {
        engine::CCAnimation* a = textures.CreateAnimation("ee_blast", "blast_", c.last, c.pingPong, c.first);
        EXPECT_EQ(a->getFrames()->count(), c.frames) << c.first << ".." << c.last;
        EXPECT_EQ(engine::CCAnimationCache::sharedAnimationCache()->animationByName("ee_blast"), a);
    }
    textures.CreateAnimation("ee_blast", "blast_", 3, false, 1);
    engine::CCSprite* eye = textures.CreateSprite("fig_head.png", 1);
    engine::CCAction* once = textures.RunAnimation("ee_blast", eye, true, false, 30.f);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->getTag(), TextureManager::kAnimationTag);
    EXPECT_FLOAT_EQ(engine::CCAnimationCache::sharedAnimationCache()->animationByName("ee_blast")->getDelayPerUnit(), 0.1f);
    engine::CCAction* looping = textures.RunAnimation("ee_blast", eye, false, true, 30.f);
    EXPECT_EQ(eye->getActionByTag(TextureManager::kAnimationTag), looping);  // the first was stopped
    EXPECT_EQ(eye->numberOfRunningActions(), 1u);
    EXPECT_EQ(textures.RunAnimation("missing", eye, false, false, 30.f), nullptr);
    textures.ReleaseGroup(4);
}

TEST_F(TexturesTest, BatchLayerHasOneBatchPerDepth) {
    BatchNodeLayer* layer = BatchNodeLayer::create();
    engine::CCSprite* a = m_textures.CreateSprite("fig_torso.png", 1);
    engine::CCSprite* b = m_textures.CreateSprite("fig_arm.png", 1);
    engine::CCSprite* c = m_textures.CreateSprite("fig_head.png", 1);
    layer->AddSprite(a, 5, 2);
    layer->AddSprite(b, 1, 2);
    layer->AddSprite(c, 9, 1);
    ASSERT_EQ(layer->GetBatchNodes().size(), 2u);
    engine::CCSpriteBatchNode* two = layer->GetBatchNodes().at(2);
    EXPECT_EQ(two->getTag(), 2);
    EXPECT_EQ(two->getZOrder(), 2);
    EXPECT_EQ(two->getParent(), layer);
    EXPECT_EQ(two->getChildren()->objectAtIndex(0), b);  // ordered by the inner depth
    EXPECT_EQ(layer->GetBatchNode(2, nullptr), two);
    EXPECT_EQ(layer->GetBatchNode(7, nullptr), nullptr);  // no texture, no batch
    EXPECT_EQ(layer->GetBatchNodes().count(7), 0u);
    two->retain();
    const unsigned held = two->retainCount();
    layer->RemoveBatchNodes();
    EXPECT_EQ(two->retainCount(), held - 2);  // the layer's retain and the child's, once each
    two->release();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    layer->RemoveBatchNodes();
}

TEST_F(TexturesTest, LabelSpriteLaysOutCaptionValueAndIcon) {
    ScreenUtils::ResetForTesting();
    const std::string font = std::string(QUILL_RESOURCES_DIR) + "/ipad/fonts/basic.fnt";
    LabelSpriteDesc plain;
    plain.InitCaption("", "42");
    plain.font = font;
    LabelSprite* only = LabelSprite::create(plain);
    ASSERT_NE(only, nullptr);
    EXPECT_FLOAT_EQ(only->GetValueLabel()->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(only->getContentSize().width, 0.f);

    int count = 7;
    LabelSpriteDesc sourced;
    sourced.InitCaptionSource("Crystals", [&] { return std::to_string(count); });
    sourced.font = font;
    sourced.spacing = 10.f;
    sourced.captionWidthLimit = 20.f;
    LabelSprite* counter = LabelSprite::create(sourced);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), "7");
    count = 8;
    counter->Refresh();
    EXPECT_EQ(counter->GetText(), "8");
    const float s = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    EXPECT_FLOAT_EQ(counter->GetCaptionLabel()->getPositionX(), -5.f * s);
    EXPECT_FLOAT_EQ(counter->GetValueLabel()->getPositionX(), 5.f * s);
    EXPECT_NEAR(counter->GetCaptionLabel()->getContentSize().width * counter->GetCaptionLabel()->getScaleX(), 20.f, 1e-3f);

    LabelSpriteDesc iconic;
    iconic.InitIcon("fig_patch.png", "3");
    iconic.font = font;
    iconic.iconAfterValue = true;
    LabelSprite* priced = LabelSprite::create(iconic);
    ASSERT_NE(priced->GetIcon(), nullptr);
    EXPECT_FLOAT_EQ(priced->GetIcon()->getAnchorPoint().x, 0.f);
    EXPECT_FLOAT_EQ(priced->GetValueLabel()->getAnchorPoint().x, 1.f);
    priced->Refresh();  // no source: unchanged
    EXPECT_EQ(priced->GetText(), "3");
    priced->setOpacity(128);
    EXPECT_EQ(priced->GetIcon()->getDisplayedOpacity(), 128);
    EXPECT_EQ(priced->GetValueLabel()->getDisplayedOpacity(), 128);

    iconic.InitIcon("no_such_icon.png", "3");
    iconic.font = font;
    LabelSprite* bare = LabelSprite::create(iconic);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetIcon(), nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 1u);
}

TEST_F(TexturesTest, FramedPanelFromCornersEdgesAndCentre) {
    ScreenUtils::ResetForTesting();
    FrameSpriteDesc desc;
    desc.topLeft.name = desc.topRight.name = desc.bottomLeft.name = desc.bottomRight.name = "fig_patch.png";  // 8 x 8
    desc.top.name = "fig_torso.png";  // 16 x 16
    desc.left.name = "fig_arm.png";
    desc.bottom.flipY = true;
    desc.fillName = "fig_head.png";
    desc.innerSizeInPoints = engine::CCSize(60.f, 40.f);
    FrameSprite* panel = FrameSprite::create(desc);
    ASSERT_NE(panel, nullptr);
    // W = 60, H = 40: n = (60 - 16) / 16 = 2, m = (40 - 16) / 16 = 1.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, 8.f + 32.f + 8.f);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, 8.f + 16.f + 8.f);
    EXPECT_EQ(panel->getChildrenCount(), 1u + 4u + 2u * 2u + 2u * 1u);
    panel->setOpacity(0);
    for (unsigned i = 0; i < panel->getChildrenCount(); ++i) {
        auto* piece = dynamic_cast<engine::CCSprite*>(panel->getChildren()->objectAtIndex(i));
        EXPECT_EQ(piece->getOpacity(), 0);
    }
    desc.fillName.clear();
    desc.tileName = "fig_patch.png";
    EXPECT_NE(FrameSprite::create(desc), nullptr);
    desc.topLeft.name = "missing.png";
    EXPECT_EQ(FrameSprite::create(desc), nullptr);
}
