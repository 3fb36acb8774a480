#include <gtest/gtest.h>

#include "Engine/Files/AtomicFile.h"
#include "Engine/Labels/CCLabelBMFont.h"
#include "Engine/Textures/Image.h"
#include "RenderFixture.h"
#include "Support/TempDir.h"

namespace {

using gltest::Px;

// A font whose page holds solid blocks: 'I' is 4 x 10 white, 'M' 8 x 10 white, line height 16,
// yoffset 3 (the top of each glyph is 3 pixels below the line top), advance width + 2.
const char* kFnt =
    "info face=\"Blocks\" size=16 padding=0,0,0,0\n"
    "common lineHeight=16 base=13 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"blocks.png\"\n"
    "chars count=3\n"
    "char id=73 x=0 y=0 width=4 height=10 xoffset=0 yoffset=3 xadvance=6 page=0 chnl=15\n"
    "char id=77 x=4 y=0 width=8 height=10 xoffset=1 yoffset=3 xadvance=10 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n";

class LabelRenderTest : public gltest::RenderTest {
protected:
    void SetUp() override {
        gltest::RenderTest::SetUp();
        std::vector<uint8_t> page(16 * 16 * 4, 0);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x)
                for (int c = 0; c < 4; ++c) page[size_t(y * 16 + x) * 4 + size_t(c)] = 255;
        ASSERT_TRUE(engine::SavePng(m_dir.file("blocks.png"), page.data(), 16, 16, false));
        ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("blocks.fnt"), kFnt));
        m_fnt = m_dir.file("blocks.fnt");
    }
    testsupport::TempDir m_dir;
    std::string m_fnt;
};

}  // namespace

TEST_F(LabelRenderTest, GlyphsSitWhereTheMetricsPutThemInTheLabelsColour) {
    auto* label = engine::CCLabelBMFont::create("IM\nI", m_fnt.c_str());
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 16);  // 6 + 10
    EXPECT_FLOAT_EQ(label->getContentSize().height, 32);
    EXPECT_EQ(label->getChildrenCount(), 3u);
    label->setAnchorPoint(engine::CCPoint(0, 0));
    label->setPosition(engine::CCPoint(20, 20));
    label->setColor(engine::ccColor3B{255, 0, 0});
    m_scene->addChild(label);
    EXPECT_EQ(frame(), 1u) << "a label is one batch";
    // Line 1 spans y 20+16 .. 20+32; glyph tops 3 below: y 39..49 (rows 39..48). 'I' x 20..24, 'M' x 27..35.
    const Px red{255, 0, 0, 255}, black{0, 0, 0, 255};
    EXPECT_EQ(at(21, 45), red);
    EXPECT_EQ(at(25, 45), black) << "the gap between the glyphs";
    EXPECT_EQ(at(28, 45), red);
    EXPECT_EQ(at(34, 45), red);
    EXPECT_EQ(at(36, 45), black);
    EXPECT_EQ(at(21, 50), black) << "above the glyph top";
    // Line 2 is 16 lower.
    EXPECT_EQ(at(21, 29), red);
    EXPECT_EQ(at(28, 29), black);

    label->setOpacity(128);  // cascades to the glyphs
    frame();
    EXPECT_NEAR(at(21, 45)[0], 128, 2);

    // Centre alignment within the content width: "I" under "IM" moves right by (16 - 4) / 2.
    label->setOpacity(255);
    label->setAlignment(engine::kCCTextAlignmentCenter);
    frame();
    EXPECT_EQ(at(21, 29), black);
    EXPECT_EQ(at(27, 29), red);
}

TEST_F(LabelRenderTest, WrapsAtTheWidthAndFailsCleanlyOnMissingFonts) {
    auto* label = engine::CCLabelBMFont::create("I I I", m_fnt.c_str(), 14);
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 48) << "three lines of one glyph each at width 14";
    label->setString("");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 0);

    EXPECT_FALSE(engine::CCLabelBMFont::create("x", m_dir.file("missing.fnt").c_str()));
    ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("nopage.fnt"),
                                            "common lineHeight=16 base=13 pages=1\npage id=0 file=\"gone.png\"\n"));
    auto* owned = new engine::CCLabelBMFont();
    EXPECT_FALSE(owned->initWithString("x", m_dir.file("nopage.fnt").c_str()));
    EXPECT_EQ(owned->retainCount(), 1u) << "a failed init leaves the label to its owner";
    delete owned;
}

// A font whose pages are numbered 0 and 2 (no page 1) and whose page 2 file does not load: the
// label draws the glyphs of page 0, skips the others and survives re-init and destruction.
TEST_F(LabelRenderTest, AFontWithAMissingOrSkippedPageShowsTheGlyphsItCan) {
    const char* gappy =
        "common lineHeight=16 base=13 scaleW=16 scaleH=16 pages=3\n"
        "page id=0 file=\"blocks.png\"\n"
        "page id=2 file=\"gone.png\"\n"
        "chars count=3\n"
        "char id=73 x=0 y=0 width=4 height=10 xoffset=0 yoffset=3 xadvance=6 page=0 chnl=15\n"
        "char id=77 x=4 y=0 width=8 height=10 xoffset=1 yoffset=3 xadvance=10 page=1 chnl=15\n"
        "char id=87 x=4 y=0 width=8 height=10 xoffset=1 yoffset=3 xadvance=10 page=2 chnl=15\n";
    ASSERT_TRUE(engine::WriteFileAtomically(m_dir.file("gappy.fnt"), gappy));
    auto* label = new engine::CCLabelBMFont();
    ASSERT_TRUE(label->initWithString("IMWI", m_dir.file("gappy.fnt").c_str()));
    EXPECT_EQ(label->getChildrenCount(), 2u) << "only the two glyphs of the page that loaded";
    m_scene->addChild(label);
    frame();
    ASSERT_TRUE(label->initWithString("WI", m_dir.file("gappy.fnt").c_str())) << "re-init releases only real pages";
    EXPECT_EQ(label->getChildrenCount(), 1u);
    label->setFntFile(m_fnt.c_str());  // that font has no 'W'
    EXPECT_EQ(label->getChildrenCount(), 1u);
    m_scene->removeChild(label, true);
    label->release();
}

// Purging the font cache (a level change does) while a label shows: the label keeps drawing and
// laying out with the font it was made with.
TEST_F(LabelRenderTest, ALabelOutlivesAPurgeOfTheFontCache) {
    auto* label = engine::CCLabelBMFont::create("I", m_fnt.c_str());
    ASSERT_TRUE(label);
    label->setAnchorPoint(engine::CCPoint(0, 0));
    label->setPosition(engine::CCPoint(20, 20));
    m_scene->addChild(label);
    engine::CCLabelBMFont::purgeCachedData();
    label->setString("IM");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 16);
    EXPECT_EQ(label->getChildrenCount(), 2u);
    frame();
    EXPECT_EQ(at(28, 29), (Px{255, 255, 255, 255})) << "the new glyph 'M' drawn";
}
