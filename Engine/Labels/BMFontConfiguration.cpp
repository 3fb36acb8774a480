/*
 * Parses the text form of a bitmap font into glyph, page and kerning tables, and places the glyphs
 * of a string with them. Parse() takes one tagged line at a time, tolerates malformed values, and
 * rejects only a font without a positive line height or a first page; LoadFile() adds file reading
 * and the path in error messages. DecodeUtf8() produces the code points whose indices LayoutText()
 * carries through to the placed glyphs. LayoutText() breaks lines in pixels first, then aligns
 * them and converts to points, with Measure() serving both steps so that wrapping and placement
 * agree.
 */
#include "Engine/Labels/BMFontConfiguration.h"

#include <algorithm>
#include <sstream>

#include "Engine/Files/AtomicFile.h"

namespace engine {
namespace {

// Splits `key=value key="quoted value"` pairs of one line after its tag.
std::map<std::string, std::string> ParsePairs(const std::string& line, size_t from) {
    std::map<std::string, std::string> out;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        if (i >= line.size() || line[i] != '=') {
            // A bare word is kept with an empty value, which IntOf() treats like a missing key.
            if (!key.empty()) out[key] = "";
            continue;
        }
        ++i;  // '='
        std::string value;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line; i then lands past the end and the
            // outer loop stops.
            if (close == std::string::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// Falls back when the key is missing, empty, not a number or out of int range. std::stoi stops at
// the first non-digit, so "12px" reads as 12.
int IntOf(const std::map<std::string, std::string>& pairs, const char* key, int fallback = 0) {
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.empty()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}

// Puts the first glyph in the high 32 bits, so order matters: (65, 86) and (86, 65) are different
// pairs.
uint64_t KerningKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

}  // namespace

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::LoadFile(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        if (error) *error = "cannot read font " + path;
        return nullptr;
    }
    size_t slash = path.rfind('/');
    // The slash is kept so a page name can simply be appended: "fonts/a.fnt" gives "fonts/", and a
    // path without a slash gives an empty folder.
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string why;
    auto font = Parse(text, folder, &why);
    if (!font && error) *error = path + ": " + why;
    return font;
}

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::Parse(const std::string& text, const std::string& folder,
                                                                std::string* error) {
    auto font = std::unique_ptr<BMFontConfiguration>(new BMFontConfiguration());
    bool sawCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        // Counting '\r' as an end of the tag lets files with CRLF line ends match the tag names
        // below.
        size_t tagEnd = line.find_first_of(" \t\r", start);
        std::string tag = line.substr(start, tagEnd == std::string::npos ? std::string::npos : tagEnd - start);
        auto pairs = ParsePairs(line, tagEnd == std::string::npos ? line.size() : tagEnd);
        if (tag == "info") {
            auto it = pairs.find("padding");
            if (it != pairs.end()) {
                std::istringstream p(it->second);
                std::string part;
                // A part that is not a number leaves its slot at 0 without shifting the others:
                // "1,x,3" gives 1, 0, 3, 0.
                for (int k = 0; k < 4 && std::getline(p, part, ','); ++k) {
                    try {
                        font->m_padding[k] = std::stoi(part);
                    } catch (...) {
                    }
                }
            }
        } else if (tag == "common") {
            sawCommon = true;
            font->m_lineHeight = IntOf(pairs, "lineHeight");
            font->m_base = IntOf(pairs, "base");
            font->m_scaleW = IntOf(pairs, "scaleW");
            font->m_scaleH = IntOf(pairs, "scaleH");
        } else if (tag == "page") {
            int id = IntOf(pairs, "id", -1);
            auto it = pairs.find("file");
            // The default of -1 makes a missing id fail this test, and the upper bound keeps a
            // stray id from growing the page list without limit.
            if (id < 0 || id > 255 || it == pairs.end() || it->second.empty()) continue;
            // Skipped ids stay as empty strings: pages 0 and 2 give three entries with an empty
            // one between, which users of pageFiles() must expect.
            if (font->m_pages.size() <= size_t(id)) font->m_pages.resize(size_t(id) + 1);
            font->m_pages[size_t(id)] = folder + it->second;
        } else if (tag == "char") {
            BMFontGlyph g;
            int id = IntOf(pairs, "id", -1);
            // Without an id the glyph could not be looked up, so the line is dropped; other
            // missing fields just become 0. A repeated id replaces the earlier glyph.
            if (id < 0) continue;
            g.id = uint32_t(id);
            g.x = IntOf(pairs, "x");
            g.y = IntOf(pairs, "y");
            g.width = IntOf(pairs, "width");
            g.height = IntOf(pairs, "height");
            g.xOffset = IntOf(pairs, "xoffset");
            g.yOffset = IntOf(pairs, "yoffset");
            g.xAdvance = IntOf(pairs, "xadvance");
            g.page = IntOf(pairs, "page");
            font->m_glyphs[g.id] = g;
        } else if (tag == "kerning") {
            int first = IntOf(pairs, "first", -1);
            int second = IntOf(pairs, "second", -1);
            if (first < 0 || second < 0) continue;
            font->m_kernings[KerningKey(uint32_t(first), uint32_t(second))] = IntOf(pairs, "amount");
        }
    }
    auto fail = [&](const char* why) -> std::unique_ptr<BMFontConfiguration> {
        if (error) *error = why;
        return nullptr;
    };
    // Checked only after the whole text is read, so the order of the lines does not matter.
    if (!sawCommon || font->m_lineHeight <= 0) return fail("no \"common\" line with a line height");
    if (font->m_pages.empty() || font->m_pages[0].empty()) return fail("no page 0 texture");
    return font;
}

// The pointer leads into this object's own table, so it is good only while the configuration
// lives; PlacedGlyph carries such pointers out of LayoutText().
const BMFontGlyph* BMFontConfiguration::glyph(uint32_t id) const {
    auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    if (m_kernings.empty()) return 0;
    auto it = m_kernings.find(KerningKey(first, second));
    return it == m_kernings.end() ? 0 : it->second;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= n || (s[i + size_t(k)] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then
            // 0x20AC.
            cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over one byte only, so the bytes after a broken lead are examined afresh: E2
            // 82 41 gives U+FFFD, U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The line feed is absent because LayoutText() ends the line on it before asking. The no-break
// spaces 0xA0 and 0x202F are included, so a line can wrap there as well.
bool IsLayoutWhitespace(char32_t c) {
    switch (c) {
        case 0x09: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0: case 0x1680:
        case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

namespace {

// penEnd includes the last glyph's advance, while right stops at the edge of its quad. Wrapping
// and alignment go by right, the label's width by penEnd.
struct LineMetrics {
    std::vector<float> xs;  // glyph quad left, pixels, per entry of the line
    float penEnd = 0;
    float right = 0;        // right edge of the last glyph
};

// Every index in the line must have a glyph in the font, as the lookup result is used unchecked;
// LayoutText() leaves the others out of its lines.
LineMetrics Measure(const BMFontConfiguration& font, const std::u32string& text, const std::vector<size_t>& line) {
    LineMetrics m;
    float pen = 0;
    uint32_t prev = 0;
    bool first = true;
    for (size_t idx : line) {
        const BMFontGlyph* g = font.glyph(uint32_t(text[idx]));
        // Kerning moves both the quad and the pen, xOffset only the quad. After a glyph with
        // advance 10, one with kerning -2, xOffset 1, width 9 and advance 10 sits at 9, ends at 18
        // and leaves the pen at 18.
        int kern = first ? 0 : font.kerning(prev, g->id);
        float x = pen + float(kern + g->xOffset);
        m.xs.push_back(x);
        m.right = x + float(g->width);
        pen += float(kern + g->xAdvance);
        prev = g->id;
        first = false;
    }
    m.penEnd = pen;
    return m;
}

}  // namespace

TextLayout LayoutText(const BMFontConfiguration& font, const std::u32string& text, float maxWidth, int alignment,
                      float scale) {
    TextLayout layout;
    if (text.empty()) return layout;
    if (scale <= 0) scale = 1;
    // The limit is in pixels like the font metrics: 100 points at scale 2 become 200. Zero means
    // no wrapping.
    float limit = maxWidth > 0 ? maxWidth * scale : 0;

    // Paragraphs split at '\n'; a trailing '\n' adds no line.
    std::vector<std::vector<size_t>> lines;
    std::vector<size_t> cur;
    size_t wordStart = 0;  // position in `cur` where the word being built starts (0: cannot break)
    bool lastWasSpace = true;
    // Pushes the line even when it is empty, so two newlines in a row give a blank line that still
    // takes up height.
    auto endLine = [&]() {
        lines.push_back(cur);
        cur.clear();
        wordStart = 0;
        lastWasSpace = true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\n') {
            endLine();
            continue;
        }
        const BMFontGlyph* g = font.glyph(uint32_t(c));
        if (!g) continue;  // not in the font: draws and advances nothing
        bool space = IsLayoutWhitespace(c);
        // A word starts at the first non-space after a space. For the first word of a line this is
        // 0, which doubles as "no place to break".
        if (!space && lastWasSpace) wordStart = cur.size();
        lastWasSpace = space;
        cur.push_back(i);
        // A space never triggers a wrap, so trailing spaces may hang past the limit.
        if (space || limit <= 0 || wordStart == 0) continue;
        // With glyphs 10 wide and a limit of 40, "aa bb" passes at the first b (right edge 40) and
        // breaks at the second (50). wordStart is 3, so the head "aa " is trimmed to "aa" and "bb"
        // opens the next line.
        if (Measure(font, text, cur).right > limit) {
            std::vector<size_t> head(cur.begin(), cur.begin() + long(wordStart));
            while (!head.empty() && IsLayoutWhitespace(text[head.back()])) head.pop_back();
            lines.push_back(head);
            cur.erase(cur.begin(), cur.begin() + long(wordStart));
            wordStart = 0;
        }
    }
    // "a\n" gives one line and "a\n\n" two. Text without a final newline always adds its last
    // line, even if none of its characters are in the font.
    if (!cur.empty() || text.back() != U'\n') lines.push_back(cur);

    std::vector<LineMetrics> metrics;
    float widest = 0;
    for (const auto& line : lines) {
        metrics.push_back(Measure(font, text, line));
        widest = std::max(widest, metrics.back().penEnd);
    }
    const BMFontGlyph* lastGlyph = nullptr;
    // Walks back past empty lines to the last glyph of the text; if that glyph is 12 wide with an
    // advance of 10, widest grows by 2.
    for (auto it = lines.rbegin(); it != lines.rend() && !lastGlyph; ++it) {
        if (!it->empty()) lastGlyph = font.glyph(uint32_t(text[it->back()]));
    }
    if (lastGlyph && lastGlyph->width > lastGlyph->xAdvance) widest += float(lastGlyph->width - lastGlyph->xAdvance);

    float lineHeight = float(font.lineHeight());
    float height = lineHeight * float(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        float shift = 0;
        // With widest at 100 and a line ending at 60, centring shifts it by 20 and right alignment
        // by 40.
        if (alignment == kBMFontAlignCenter) shift = (widest - metrics[l].right) / 2;
        if (alignment == kBMFontAlignRight) shift = widest - metrics[l].right;
        for (size_t k = 0; k < lines[l].size(); ++k) {
            size_t idx = lines[l][k];
            const BMFontGlyph* g = font.glyph(uint32_t(text[idx]));
            // Turns the font's downward offsets into upward coordinates. With two lines of height
            // 20, a glyph on the second line with yOffset 3 has its top at 40 - 23 = 17; if it is
            // 12 high, its lower edge is at 5.
            float top = height - (float(l) * lineHeight + float(g->yOffset));
            PlacedGlyph p;
            p.index = idx;
            p.glyph = g;
            p.x = (metrics[l].xs[k] + shift) / scale;
            p.y = (top - float(g->height)) / scale;
            p.width = float(g->width) / scale;
            p.height = float(g->height) / scale;
            layout.glyphs.push_back(p);
        }
    }
    layout.width = widest / scale;
    layout.height = height / scale;
    layout.lines = int(lines.size());
    return layout;
}

}  // namespace engine
