#include "Engine/Labels/BMFontConfiguration.h"

#include <gtest/gtest.h>

namespace {

// A tiny font: line height 20, every glyph 8 wide with advance 10, except 'W' (14 wide, advance 12)
// and the blank (no pixels, advance 5). "AV" has a kerning of -2.
const char* kFont =
    "info face=\"Test\" size=16 bold=0 italic=0 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"test page.png\"\n"
    "chars count=5\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=86 x=10 y=0 width=8 height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "char id=87 x=20 y=0 width=14 height=12 xoffset=0 yoffset=4 xadvance=12 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n"
    "char id=1046 x=40 y=0 width=8 height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";

std::unique_ptr<engine::BMFontConfiguration> Font() {
    std::string error;
    auto font = engine::BMFontConfiguration::Parse(kFont, "fonts/", &error);
    EXPECT_TRUE(font) << error;
    return font;
}

std::vector<std::string> LinesOf(const engine::TextLayout& layout, const std::u32string& text) {
    std::vector<std::string> lines(size_t(layout.lines));
    for (const auto& g : layout.glyphs) {
        int line = int((layout.height - (g.y + g.height) - 4) / 20 + 0.5f);  // from the top, yoffset 4
        lines[size_t(line)] += char(text[g.index] < 128 ? text[g.index] : '?');
    }
    return lines;
}

}  // namespace

TEST(BMFont, ParsesMetricsPagesAndKerning) {
    auto font = Font();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    EXPECT_EQ(font->padding(3), 4);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], "fonts/test page.png");
    ASSERT_TRUE(font->glyph('W'));
    EXPECT_EQ(font->glyph('W')->xAdvance, 12);
    EXPECT_EQ(font->kerning('A', 'V'), -2);
    EXPECT_EQ(font->kerning('V', 'A'), 0);

    std::string error;
    EXPECT_FALSE(engine::BMFontConfiguration::Parse("info face=x\n", "", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::BMFontConfiguration::LoadFile("/nonexistent.fnt", &error));
}

TEST(BMFont, MeasuresWithOffsetsKerningBlanksAndLines) {
    auto font = Font();
    struct Case {
        const char* text;
        float width, height;
    } cases[] = {
        {"", 0, 0},
        {"A", 10, 20},
        {"AV", 18, 20},       // 10 - 2 kerning + 10
        {"W", 14, 20},        // advance 12 plus the 2 pixels the last glyph reaches past it
        {" A ", 20, 20},      // leading and trailing blanks are kept and measured
        {"A\nAA", 20, 40},
        {"A\n", 10, 20},      // a trailing newline adds no line
        {"A\n\nA", 10, 60},   // an empty line in the middle counts
        {"A\xE2\x82\xAC" "A", 20, 20},  // a code point missing from the font is skipped
        {"\xD0\x96", 10, 20},           // Cyrillic from UTF-8
    };
    for (const auto& c : cases) {
        auto layout = engine::LayoutText(*font, engine::DecodeUtf8(c.text), 0, engine::kBMFontAlignLeft, 1);
        EXPECT_FLOAT_EQ(layout.width, c.width) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(layout.height, c.height) << '"' << c.text << '"';
    }
    // Content scale: metrics are pixels, layout is points.
    auto scaled = engine::LayoutText(*font, U"AA", 0, engine::kBMFontAlignLeft, 2);
    EXPECT_FLOAT_EQ(scaled.width, 10);
    EXPECT_FLOAT_EQ(scaled.height, 10);
}

TEST(BMFont, PlacesGlyphsFromTheTopWithOffsets) {
    auto font = Font();
    auto layout = engine::LayoutText(*font, U"AV\nA", 0, engine::kBMFontAlignLeft, 1);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // 'A' on line 0: x = xoffset 1; top = 40 - 4, so its bottom is 40 - 4 - 12 = 24.
    EXPECT_FLOAT_EQ(layout.glyphs[0].x, 1);
    EXPECT_FLOAT_EQ(layout.glyphs[0].y, 24);
    EXPECT_FLOAT_EQ(layout.glyphs[1].x, 8);  // pen 10, kerning -2, xoffset 0
    EXPECT_FLOAT_EQ(layout.glyphs[2].y, 4);  // second line, 20 lower
}

TEST(BMFont, WrapsOnlyAtBlanksAndAligns) {
    auto font = Font();
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"AA AA AA", 50, {"AA AA", "AA"}},   // "AA AA" ends at 48 + ... right edge 49 <= 50
        {"AA AA AA", 30, {"AA", "AA", "AA"}},
        {"AAAAAA AA", 30, {"AAAAAA", "AA"}},  // a long word overflows on its own line
        {"AA\nAA AA", 200, {"AA", "AA AA"}},  // explicit newline always breaks
        {"AAAAAA", 15, {"AAAAAA"}},           // no blank: never broken
    };
    for (const auto& c : cases) {
        std::u32string text = engine::DecodeUtf8(c.text);
        auto layout = engine::LayoutText(*font, text, c.width, engine::kBMFontAlignLeft, 1);
        EXPECT_EQ(LinesOf(layout, text), c.lines) << c.text << " at " << c.width;
    }
    // The broken line loses its trailing blank: "AA" is 20 wide, the widest line decides.
    auto wrapped = engine::LayoutText(*font, U"AA AA AA", 30, engine::kBMFontAlignLeft, 1);
    EXPECT_FLOAT_EQ(wrapped.width, 20);

    // Alignment within the content width (the longest line), not the wrap width.
    std::u32string text = U"AAA\nA";
    auto centre = engine::LayoutText(*font, text, 0, engine::kBMFontAlignCenter, 1);
    auto right = engine::LayoutText(*font, text, 0, engine::kBMFontAlignRight, 1);
    EXPECT_FLOAT_EQ(centre.width, 30);
    // Line 2's right edge is 9 (xoffset 1 + width 8): centre shifts it by (30 - 9) / 2.
    EXPECT_FLOAT_EQ(centre.glyphs[3].x, 1 + 10.5f);
    EXPECT_FLOAT_EQ(right.glyphs[3].x, 1 + 21);
}
