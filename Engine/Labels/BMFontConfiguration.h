#pragma once
// A bitmap font in the AngelCode BMFont text format, and the layout of a UTF-8 string with it.
// All metrics are kept in pixels as in the file; layout divides by the content scale.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMFontGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // rect in the page texture, pixels
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
public:
    // Parses a .fnt file; page file names are resolved relative to the file's folder.
    // Returns null with a reason on failure (missing file, no "common" line, no page).
    static std::unique_ptr<BMFontConfiguration> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<BMFontConfiguration> Parse(const std::string& text, const std::string& folder,
                                                      std::string* error = nullptr);

    int lineHeight() const { return m_lineHeight; }
    int base() const { return m_base; }
    int scaleW() const { return m_scaleW; }
    int scaleH() const { return m_scaleH; }
    int padding(int i) const { return m_padding[i]; }  // up, right, down, left
    // Page texture paths by page id.
    const std::vector<std::string>& pageFiles() const { return m_pages; }
    const BMFontGlyph* glyph(uint32_t id) const;
    int kerning(uint32_t first, uint32_t second) const;
    size_t glyphCount() const { return m_glyphs.size(); }

private:
    int m_lineHeight = 0;
    int m_base = 0;
    int m_scaleW = 0;
    int m_scaleH = 0;
    int m_padding[4] = {0, 0, 0, 0};
    std::vector<std::string> m_pages;
    std::unordered_map<uint32_t, BMFontGlyph> m_glyphs;
    std::unordered_map<uint64_t, int> m_kernings;
};

// UTF-8 to code points. Invalid bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
bool IsLayoutWhitespace(char32_t c);

// One placed glyph: its index in the string (code points), and its rect in points with y up,
// relative to the label's lower-left corner.
struct PlacedGlyph {
    size_t index;
    const BMFontGlyph* glyph;
    float x, y;           // lower-left corner of the glyph quad, points
    float width, height;  // points
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;   // content size, points
    float height = 0;
    int lines = 0;
};

enum BMFontAlignment { kBMFontAlignLeft = 0, kBMFontAlignCenter = 1, kBMFontAlignRight = 2 };

// Lays out `text`. `maxWidth` <= 0 means no wrapping; otherwise greedy wrapping at white space
// (a word wider than the width overflows on its own line). `scale` is the content scale factor
// (pixels per point).
TextLayout LayoutText(const BMFontConfiguration& font, const std::u32string& text, float maxWidth, int alignment,
                      float scale);

}  // namespace engine
