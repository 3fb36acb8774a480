// Sheets by group, frame animations, batch layers, labelled values and framed panels.
#include "DrawFixture.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/LabelSprite.h"
#include "Support/ScreenSetUp.h"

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
    testsupport::ShowDesignScreen(480, 320);
    testsupport::ResetScreenUtils();  // scale 1: the spacing is in design points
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
    ASSERT_FLOAT_EQ(ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode), 1.f);
    EXPECT_FLOAT_EQ(counter->GetCaptionLabel()->getPositionX(), -5.f);  // its right edge: anchor (1, 0.5)
    EXPECT_FLOAT_EQ(counter->GetValueLabel()->getPositionX(), 5.f);     // its left edge: anchor (0, 0.5)
    EXPECT_FLOAT_EQ(counter->GetCaptionLabel()->getAnchorPoint().x, 1.f);
    EXPECT_FLOAT_EQ(counter->GetValueLabel()->getAnchorPoint().x, 0.f);
    EXPECT_NEAR(counter->GetCaptionLabel()->getContentSize().width * counter->GetCaptionLabel()->getScaleX(), 20.f, 1e-3f);

    // Centred: caption and value together stand about the origin, again after the value changes.
    LabelSpriteDesc centred;
    centred.InitCaptionSource("A long caption: ", [&] { return std::to_string(count); });
    centred.font = font;
    centred.spacing = 10.f;
    centred.centred = true;
    LabelSprite* score = LabelSprite::create(centred);
    ASSERT_NE(score, nullptr);
    for (int value : {8, 123456789}) {
        count = value;
        score->Refresh();
        const engine::CCRect caption = score->GetCaptionLabel()->boundingBox(), number = score->GetValueLabel()->boundingBox();
        EXPECT_NEAR(number.getMinX() - caption.getMaxX(), 10.f, 1e-3f) << value;
        EXPECT_NEAR(caption.getMinX(), -number.getMaxX(), 1e-3f) << value;
    }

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
    ScreenUtils::ResetForTesting();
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

namespace {

// The panel's pieces by depth, in the order they were added (centre 1, edges 5, corners 6).
std::vector<engine::CCSprite*> PiecesAt(FrameSprite* panel, int z) {
    std::vector<engine::CCSprite*> pieces;
    for (unsigned i = 0; i < panel->getChildrenCount(); ++i) {
        auto* piece = static_cast<engine::CCSprite*>(panel->getChildren()->objectAtIndex(i));
        if (piece->getZOrder() == z) pieces.push_back(piece);
    }
    return pieces;
}

void ExpectAt(engine::CCSprite* piece, float x, float y, float ax, float ay, const char* what) {
    EXPECT_FLOAT_EQ(piece->getPositionX(), x) << what;
    EXPECT_FLOAT_EQ(piece->getPositionY(), y) << what;
    EXPECT_FLOAT_EQ(piece->getAnchorPoint().x, ax) << what;
    EXPECT_FLOAT_EQ(piece->getAnchorPoint().y, ay) << what;
}

// A panel asked for in one of the ways a page sizes it, and the whole edge tiles it should get.
struct PanelCase {
    const char* what;
    engine::CCSize innerSize, innerSizeInPoints, border, margin;
    int columns, rows;
};

// 8 x 8 corners and 16 x 16 edges and centre from the fixture's sheet.
FrameSprite* PanelOfFixtureTiles(const PanelCase& c) {
    FrameSpriteDesc desc;
    desc.topLeft.name = desc.topRight.name = desc.bottomLeft.name = desc.bottomRight.name = "fig_patch.png";
    desc.top.name = "fig_torso.png";
    desc.left.name = "fig_arm.png";
    desc.fillName = "fig_head.png";
    desc.innerSize = c.innerSize;
    desc.innerSizeInPoints = c.innerSizeInPoints;
    desc.border = c.border;
    desc.margin = c.margin;
    return FrameSprite::create(desc);
}

}  // namespace

// 8 x 8 corners, 16 x 16 edges on a 480 x 320 screen at scale 1: whole edge tiles only, so the
// panel is at most one tile smaller than asked on each axis.
TEST_F(TexturesTest, FramedPanelSizesFromScreenMarginInnerSizeAndBorder) {
    testsupport::ShowDesignScreen(480, 320);
    testsupport::ResetScreenUtils();
    ASSERT_FLOAT_EQ(ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode), 1.f);

    const PanelCase cases[] = {
        {"whole screen", {-1, -1}, {-1, -1}, {0, 0}, {0, 0}, 29, 19},         // (480 - 16) / 16, (320 - 16) / 16
        {"margin", {-1, -1}, {-1, -1}, {0, 0}, {20, 10}, 26, 17},              // 440 and 300 wanted
        {"inner size and border", {100, 60}, {-1, -1}, {4, 4}, {0, 0}, 5, 3},  // 108 and 68 wanted
        {"points", {-1, -1}, {50, 40}, {1, 0}, {0, 0}, 2, 1},                  // 52 and 40 wanted
        {"smaller than the corners", {-1, -1}, {10, 10}, {0, 0}, {0, 0}, 0, 0},
    };
    for (const PanelCase& c : cases) {
        FrameSprite* panel = PanelOfFixtureTiles(c);
        ASSERT_NE(panel, nullptr) << c.what;
        EXPECT_FLOAT_EQ(panel->getContentSize().width, 16.f + 16.f * c.columns) << c.what;
        EXPECT_FLOAT_EQ(panel->getContentSize().height, 16.f + 16.f * c.rows) << c.what;
        EXPECT_EQ(PiecesAt(panel, 5).size(), 2u * c.columns + 2u * c.rows) << c.what;
        EXPECT_EQ(PiecesAt(panel, 6).size(), 4u) << c.what;
        EXPECT_FLOAT_EQ(panel->getAnchorPoint().x, 0.5f) << c.what;
    }
    ScreenUtils::ResetForTesting();
}

// On a screen wider than the design's, stretched, the two axes scale apart (x 1, y 0.75): a
// height is scaled by the y factor in every case, as a width is by the x factor.
TEST_F(TexturesTest, FramedPanelScalesHeightsByTheYFactor) {
    testsupport::ShowDesignScreen(960, 480);  // the visible area is 480 x 240
    testsupport::ResetScreenUtils();
    ScreenUtils::CurrentScaleMode = ScreenUtils::ScaleStretch;
    ASSERT_FLOAT_EQ(ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode), 1.f);
    ASSERT_FLOAT_EQ(ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode), 0.75f);

    const PanelCase cases[] = {
        {"margin", {-1, -1}, {-1, -1}, {0, 0}, {0, 20}, 29, 12},             // 480 and 240 - 30 wanted
        {"inner size", {100, 100}, {-1, -1}, {0, 0}, {0, 0}, 5, 3},           // 100 and 75 wanted
        {"points and border", {-1, -1}, {50, 50}, {8, 8}, {0, 0}, 3, 2},      // 66 and 62 wanted
    };
    for (const PanelCase& c : cases) {
        FrameSprite* panel = PanelOfFixtureTiles(c);
        ASSERT_NE(panel, nullptr) << c.what;
        EXPECT_FLOAT_EQ(panel->getContentSize().width, 16.f + 16.f * c.columns) << c.what;
        EXPECT_FLOAT_EQ(panel->getContentSize().height, 16.f + 16.f * c.rows) << c.what;
    }
    ScreenUtils::ResetForTesting();
}

TEST_F(TexturesTest, FramedPanelPlacesCornersEdgesAndTiledCentre) {
    FrameSpriteDesc desc;
    desc.topLeft.name = desc.topRight.name = desc.bottomLeft.name = desc.bottomRight.name = "fig_patch.png";
    desc.topRight.flipX = true;
    desc.top.name = "fig_torso.png";
    desc.top.flipX = true;
    desc.left.name = "fig_arm.png";
    desc.bottom.flipY = true;  // no name of its own: the top's name and flips win
    desc.tileName = "fig_patch.png";
    desc.innerSizeInPoints = engine::CCSize(60.f, 40.f);  // n = 2, m = 1: inner 32 x 16
    FrameSprite* panel = FrameSprite::create(desc);
    ASSERT_NE(panel, nullptr);

    const std::vector<engine::CCSprite*> corners = PiecesAt(panel, 6);
    ASSERT_EQ(corners.size(), 4u);
    ExpectAt(corners[0], 8, 24, 1, 0, "top-left");
    ExpectAt(corners[1], 40, 24, 0, 0, "top-right");
    ExpectAt(corners[2], 8, 8, 1, 1, "bottom-left");
    ExpectAt(corners[3], 40, 8, 0, 1, "bottom-right");
    EXPECT_TRUE(corners[1]->isFlipX());
    EXPECT_FALSE(corners[0]->isFlipX());

    const std::vector<engine::CCSprite*> edges = PiecesAt(panel, 5);
    ASSERT_EQ(edges.size(), 6u);  // two top, two bottom, one left, one right
    const engine::CCRect topRect = m_textures.GetSpriteFrame("fig_torso.png")->getRect();
    ExpectAt(edges[0], 8, 32, 0, 1, "top 0");
    ExpectAt(edges[1], 24, 32, 0, 1, "top 1");
    ExpectAt(edges[2], 8, 0, 0, 0, "bottom 0");
    ExpectAt(edges[3], 24, 0, 0, 0, "bottom 1");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(edges[i]->getTextureRect().equals(topRect)) << i;
        EXPECT_TRUE(edges[i]->isFlipX()) << i;
        EXPECT_FALSE(edges[i]->isFlipY()) << i;
    }
    ExpectAt(edges[4], 0, 24, 0, 1, "left");
    ExpectAt(edges[5], 48, 24, 1, 1, "right");  // the left piece again

    // Centre 32 + 2 (8 - 16) = 16 by 16 + 2 (8 - 16) = 0: no row fits, so no tiles at all.
    EXPECT_TRUE(PiecesAt(panel, 1).empty());
    desc.innerSizeInPoints = engine::CCSize(92.f, 72.f);  // n = 4, m = 3: centre 48 x 32
    panel = FrameSprite::create(desc);
    ASSERT_NE(panel, nullptr);
    const std::vector<engine::CCSprite*> tiles = PiecesAt(panel, 1);
    ASSERT_EQ(tiles.size(), 6u * 4u);
    ExpectAt(tiles[0], 16, 16, 0, 0, "first tile");
    ExpectAt(tiles[1], 24, 16, 0, 0, "second tile");
    ExpectAt(tiles[6], 16, 24, 0, 0, "second row");
    EXPECT_FLOAT_EQ(tiles[0]->getScaleX(), 1.f);
}
