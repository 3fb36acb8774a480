/*
 * Turns the bytes of a figure's sheet and animation files, binary or XML, into plain records. The
 * binary parsers walk the buffer through a cursor that remembers its first failure, so their loops
 * test the cursor instead of every single read; the XML parsers walk a libxml tree by element
 * name. Sheet and animation names are normalised alike in both forms, and both animation parsers
 * scale positions, flip y, number key frames from 1 and refuse values that are not finite. When a
 * parser returns false, the output list is left empty.
 */
#include "Game/Assets/FTCFileData.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/XmlUtils.h"

namespace game {
namespace FTCFileData {

// Splits a numeric suffix off the name and lowers the case of the rest: "Run_24" gives "run" with
// a rate of 24. Just the text after the last underscore is tried, so "Run_2_24" gives "run_2".
// When that text is no number the whole name is kept, and the rate is written as 0, replacing
// whatever the caller had there.
std::string NormaliseName(const std::string& name, float* rate) {
    std::string result = name;
    float number = 0.f;
    const size_t cut = name.rfind('_');
    if (cut != std::string::npos) {
        float value = 0.f;
        if (StringUtils::FromString(value, name.substr(cut + 1))) {
            result = name.substr(0, cut);
            number = value;
        }
    }
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (rate != nullptr) *rate = number;
    return result;
}

namespace {

// Walks a little-endian buffer; every read checks the bytes left, and the first failure is kept
// with the offset where it happened.
class Cursor {
public:
    // Borrows the buffer, which must outlive the cursor. The offset moves forward only after Need
    // has agreed, so it stays within the size and Left cannot wrap below zero.
    Cursor(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    size_t Offset() const { return m_offset; }
    size_t Left() const { return m_size - m_offset; }

    // Later failures are dropped, as they mostly follow from the first. The offset is written into
    // the text at once, so callers must call this before moving on.
    void Fail(const std::string& what) {
        if (m_error.empty()) m_error = what + " at byte " + std::to_string(m_offset);
    }

    // Compares with the bytes left instead of adding to the offset, so a huge request cannot
    // overflow the sum. After a failure it refuses everything, which makes later reads return 0 or
    // an empty string.
    bool Need(size_t bytes, const char* what) {
        if (Failed()) return false;
        if (Left() < bytes) {
            Fail(std::string("file ends inside ") + what + " (" + std::to_string(bytes) + " bytes needed, " +
                 std::to_string(Left()) + " left)");
            return false;
        }
        return true;
    }

    int32_t Int32(const char* what) {
        if (!Need(4, what)) return 0;
        // Each byte is widened to unsigned before the shift, since shifting a byte of 128 or more
        // by 24 would overflow a signed int. The bytes 01 02 00 00 give 1 + 512 = 513.
        uint32_t v = uint32_t(m_data[m_offset]) | uint32_t(m_data[m_offset + 1]) << 8 |
                     uint32_t(m_data[m_offset + 2]) << 16 | uint32_t(m_data[m_offset + 3]) << 24;
        m_offset += 4;
        return static_cast<int32_t>(v);
    }

    // A count that must not be negative.
    int32_t Count(const char* what) {
        const size_t at = m_offset;
        const int32_t n = Int32(what);
        if (!Failed() && n < 0) {
            // Steps back so that the error names the byte where the count begins, not the one
            // after it.
            m_offset = at;
            Fail(std::string("negative ") + what + " " + std::to_string(n));
            return 0;
        }
        return n;
    }

    float Float32(const char* what) {
        const int32_t bits = Int32(what);
        float v;
        // The four bytes are the float's bit pattern; copying them avoids the undefined behaviour
        // of reading an int through a float pointer.
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

    // A string is a two-byte signed length followed by that many bytes, without a terminator. The
    // length is checked before the offset moves past it, so a bad one is reported where it stands;
    // FF FF reads as -1 and is refused.
    std::string String(const char* what) {
        if (!Need(2, what)) return {};
        const int16_t length = static_cast<int16_t>(uint16_t(m_data[m_offset]) | uint16_t(m_data[m_offset + 1]) << 8);
        if (length < 0 || length > kMaxStringLength) {
            Fail(std::string("length ") + std::to_string(length) + " of " + what + " outside 0.." +
                 std::to_string(kMaxStringLength));
            return {};
        }
        m_offset += 2;
        if (!Need(static_cast<size_t>(length), what)) return {};
        std::string text(reinterpret_cast<const char*>(m_data + m_offset), static_cast<size_t>(length));
        m_offset += static_cast<size_t>(length);
        return text;
    }

    void Skip(size_t bytes, const char* what) {
        if (Need(bytes, what)) m_offset += bytes;
    }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_offset = 0;
    std::string m_error;
};

// Alpha 0..1 in the files, 0..255 in the records.
float AlphaFromFile(float a) { return std::clamp(a * 255.f, 0.f, 255.f); }

bool Finite(const FTCFrameInfo& f) {
    return std::isfinite(f.position.x) && std::isfinite(f.position.y) && std::isfinite(f.rotation) &&
           std::isfinite(f.scaleX) && std::isfinite(f.scaleY) && std::isfinite(f.alpha);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// An integer from the leading sign and digits of the text (blanks first skipped); 0 without
// digits; clamped to the int range.
int LeadingInt(const std::string& text) {
    // Anything after the digits is ignored: "12px" gives 12.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capped on each digit so that a long run of digits cannot overflow the long long. The cap
        // is one above INT_MAX so that "-2147483648" still comes out exact; without a minus sign
        // the final clamp brings it down to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A decimal number from the leading part of the text; 0 without one.
float LeadingFloat(const std::string& text) {
    if (text.empty()) return 0.f;
    // strtof also accepts "nan" and "inf", so the caller has to check the result with Finite.
    return std::strtof(text.c_str(), nullptr);
}

using XmlDoc = std::unique_ptr<xmlDoc, void (*)(xmlDoc*)>;

// The returned pointer owns the whole tree; nodes taken from it are valid only while it lives.
XmlDoc Parse(const unsigned char* data, size_t size, std::string& error) {
    return XmlDoc(XmlUtils::ParseMemory(data, size, "memory", error), &xmlFreeDoc);
}

}  // namespace

// Layout: a 4-byte header that is skipped, the sheet count, then for each sheet its name, part
// count and parts. Sheets gather in a local list that replaces the output only after the last read
// succeeded. An excessive sheet count needs no check of its own, because the loop stops at the
// first read past the end.
bool ParseSheetsBinary(const unsigned char* data, size_t size, std::vector<FTCSheetRecord>& out, std::string& error) {
    out.clear();
    error.clear();
    if (data == nullptr || size == 0) {
        error = "empty file";
        return false;
    }
    Cursor in(data, size);
    in.Skip(4, "the header");
    const int32_t sheetCount = in.Count("sheet count");
    std::vector<FTCSheetRecord> sheets;
    for (int32_t s = 0; s < sheetCount && !in.Failed(); ++s) {
        FTCSheetRecord sheet;
        sheet.name = NormaliseName(in.String("sheet name"), nullptr);
        const int32_t partCount = in.Count("part count");
        // Each entry takes at least 18 bytes: refuse counts the file cannot hold before reserving.
        if (!in.Failed() && static_cast<uint64_t>(partCount) * 18u > in.Left()) {
            in.Fail("part count " + std::to_string(partCount) + " of sheet " + Quoted(sheet.name) +
                    " larger than the file");
        }
        for (int32_t p = 0; p < partCount && !in.Failed(); ++p) {
            FTCPartEntry entry;
            entry.name = in.String("part name");
            // These 12 bytes are passed over unread; with the 2-byte name length and the 4-byte z
            // index they make up the 18-byte minimum used above.
            in.Skip(12, "part entry");
            entry.zIndex = in.Int32("part z index");
            sheet.parts.push_back(std::move(entry));
        }
        sheets.push_back(std::move(sheet));
    }
    if (in.Failed()) {
        error = in.Error();
        return false;
    }
    out = std::move(sheets);
    return true;
}

// Layout: a 4-byte header that is skipped, the animation count, then for each animation its name,
// declared frame count, markers and tracks. The declared count is stored as read and not compared
// with the tracks.
bool ParseAnimationsBinary(const unsigned char* data, size_t size, float positionScale,
                           std::vector<FTCAnimationRecord>& out, std::string& error) {
    out.clear();
    error.clear();
    if (data == nullptr || size == 0) {
        error = "empty file";
        return false;
    }
    Cursor in(data, size);
    in.Skip(4, "the header");
    const int32_t animationCount = in.Count("animation count");
    std::vector<FTCAnimationRecord> animations;
    for (int32_t a = 0; a < animationCount && !in.Failed(); ++a) {
        FTCAnimationRecord animation;
        animation.name = NormaliseName(in.String("animation name"), &animation.rate);
        animation.declaredFrameCount = in.Count("frame count");
        const int32_t markerCount = in.Count("marker count");
        // A marker takes at least 6 bytes, 2 for the name length and 4 for the frame. The product
        // is taken in 64 bits so that a large count cannot wrap round and pass.
        if (!in.Failed() && static_cast<uint64_t>(markerCount) * 6u > in.Left()) {
            in.Fail("marker count " + std::to_string(markerCount) + " larger than the file");
        }
        for (int32_t m = 0; m < markerCount && !in.Failed(); ++m) {
            FTCMarker marker;
            marker.name = in.String("marker name");
            marker.frame = in.Int32("marker frame");
            animation.markers.push_back(std::move(marker));
        }
        const int32_t trackCount = in.Count("track count");
        // The minimum is again 6 bytes: a 2-byte name length and a 4-byte key-frame count.
        if (!in.Failed() && static_cast<uint64_t>(trackCount) * 6u > in.Left()) {
            in.Fail("track count " + std::to_string(trackCount) + " larger than the file");
        }
        for (int32_t t = 0; t < trackCount && !in.Failed(); ++t) {
            FTCTrackRecord track;
            track.part = in.String("track part name");
            const int32_t frameCount = in.Count("key-frame count");
            // A key frame is six floats, 24 bytes. With 100 bytes left, 4 frames (96) pass and 5
            // (120) are refused.
            if (!in.Failed() && static_cast<uint64_t>(frameCount) * 24u > in.Left()) {
                in.Fail("key-frame count " + std::to_string(frameCount) + " of part " + Quoted(track.part) +
                        " larger than the file");
            }
            // The count sizes the allocation only if the check above passed; after a failure it
            // may still hold the refused number, so 0 is used and the minimum of 50 applies.
            track.frames.reserve(std::max<size_t>(50, in.Failed() ? 0 : static_cast<size_t>(frameCount)));
            for (int32_t k = 0; k < frameCount && !in.Failed(); ++k) {
                FTCFrameInfo frame;
                frame.index = k + 1;
                // The file order is x, y, both scales, rotation, alpha. Each read is a statement
                // of its own because C++ does not fix the order in which function arguments are
                // evaluated.
                const float x = in.Float32("key frame");
                const float y = in.Float32("key frame");
                frame.scaleX = in.Float32("key frame");
                frame.scaleY = in.Float32("key frame");
                frame.rotation = in.Float32("key frame");
                frame.alpha = AlphaFromFile(in.Float32("key frame"));
                frame.position = engine::CCPoint(x * positionScale, -y * positionScale);
                // Tested after scaling, so a position that overflows in the multiplication is
                // caught too. The failure ends all the enclosing loops through their Failed tests.
                if (!in.Failed() && !Finite(frame)) {
                    in.Fail("key frame " + std::to_string(k + 1) + " of part " + Quoted(track.part) +
                            " in animation " + Quoted(animation.name) + " holds a value that is not a finite number");
                }
                track.frames.push_back(frame);
            }
            animation.tracks.push_back(std::move(track));
        }
        animations.push_back(std::move(animation));
    }
    if (in.Failed()) {
        error = in.Error();
        return false;
    }
    out = std::move(animations);
    return true;
}

// Fills the output directly, since nothing can fail once a root element is found. Sheets and their
// parts are both recognised by a leading T and told apart by depth alone.
bool ParseSheetsXml(const unsigned char* data, size_t size, std::vector<FTCSheetRecord>& out, std::string& error) {
    out.clear();
    XmlDoc doc = Parse(data, size, error);
    if (!doc) return false;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr) {
        error = "no root element";
        return false;
    }
    for (xmlNode* s = root->children; s != nullptr; s = s->next) {
        if (!XmlUtils::ElementStartsWith(s, 'T')) continue;
        FTCSheetRecord sheet;
        sheet.name = NormaliseName(XmlUtils::GetProp(s, "name"), nullptr);
        for (xmlNode* p = s->children; p != nullptr; p = p->next) {
            if (!XmlUtils::ElementStartsWith(p, 'T')) continue;
            sheet.parts.push_back(FTCPartEntry{XmlUtils::GetProp(p, "name"), LeadingInt(XmlUtils::GetProp(p, "zIndex"))});
        }
        out.push_back(std::move(sheet));
    }
    return true;
}

bool ParseAnimationsXml(const unsigned char* data, size_t size, float positionScale,
                        std::vector<FTCAnimationRecord>& out, std::string& error) {
    out.clear();
    XmlDoc doc = Parse(data, size, error);
    if (!doc) return false;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (root == nullptr) {
        error = "no root element";
        return false;
    }
    // Gathered locally because a bad frame count or key frame can still end the parse midway, and
    // the output must then stay empty.
    std::vector<FTCAnimationRecord> animations;
    for (xmlNode* a = root->children; a != nullptr; a = a->next) {
        if (!XmlUtils::ElementStartsWith(a, 'A')) continue;
        FTCAnimationRecord animation;
        std::string name = XmlUtils::GetProp(a, "name");
        if (name.empty()) name = "_init";
        animation.name = NormaliseName(name, &animation.rate);
        animation.declaredFrameCount = LeadingInt(XmlUtils::GetProp(a, "frameCount"));
        if (animation.declaredFrameCount < 0) {
            error = "line " + std::to_string(xmlGetLineNo(a)) + ": animation " + Quoted(animation.name) +
                    " has a negative frame count " + std::to_string(animation.declaredFrameCount);
            return false;
        }
        for (xmlNode* c = a->children; c != nullptr; c = c->next) {
            // Markers and tracks are siblings here and may come in any order, unlike in the binary
            // form, where the markers precede the tracks.
            if (XmlUtils::IsElement(c, "Marker")) {
                animation.markers.push_back(FTCMarker{LeadingInt(XmlUtils::GetProp(c, "frame")), XmlUtils::GetProp(c, "name")});
                continue;
            }
            if (!XmlUtils::ElementStartsWith(c, 'P')) continue;
            FTCTrackRecord track;
            track.part = XmlUtils::GetProp(c, "name");
            track.frames.reserve(50);
            for (xmlNode* f = c->children; f != nullptr; f = f->next) {
                if (!XmlUtils::ElementStartsWith(f, 'F')) continue;
                FTCFrameInfo frame;
                // Counts the frames kept so far instead of the child nodes, so text or other
                // elements between frames leave no gaps in the numbering.
                frame.index = static_cast<int>(track.frames.size()) + 1;
                const float x = LeadingFloat(XmlUtils::GetProp(f, "x"));
                const float y = LeadingFloat(XmlUtils::GetProp(f, "y"));
                frame.position = engine::CCPoint(x * positionScale, -y * positionScale);
                frame.scaleX = LeadingFloat(XmlUtils::GetProp(f, "sX"));
                frame.scaleY = LeadingFloat(XmlUtils::GetProp(f, "sY"));
                frame.rotation = LeadingFloat(XmlUtils::GetProp(f, "rot"));
                const std::string alpha = XmlUtils::GetProp(f, "a");
                // An empty alpha keeps the record's default, where LeadingFloat would have turned
                // it into 0. The other values have no such test, so an empty scale is read as 0.
                if (!alpha.empty()) frame.alpha = AlphaFromFile(LeadingFloat(alpha));
                if (!Finite(frame)) {
                    error = "line " + std::to_string(xmlGetLineNo(f)) + ": key frame " + std::to_string(frame.index) +
                            " of part " + Quoted(track.part) + " in animation " + Quoted(animation.name) +
                            " holds a value that is not a finite number";
                    return false;
                }
                track.frames.push_back(frame);
            }
            animation.tracks.push_back(std::move(track));
        }
        animations.push_back(std::move(animation));
    }
    out = std::move(animations);
    return true;
}

}  // namespace FTCFileData
}  // namespace game
