/*
 * Turns numbers into text, replaces, splits and joins text, takes paths apart and reads pairs of
 * floats. Integers and floats are both written through ClassicStream, and the padded,
 * numbered-frame, distance and time forms build on those two writers. SelectPlural cuts its
 * options with Split and reads their bounds with FromString, while ParseSize and ParsePoint share
 * ParsePair. Nothing is kept between calls; ReplaceAll and ReplaceNumber edit the caller's string
 * in place, and the two view functions return views that live only as long as the path they were
 * given.
 */
#include "Game/Foundation/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Engine/engine.h"

namespace game {
namespace StringUtils {
namespace {

// A new stream takes the global locale, which may group digits or write a decimal comma; imbuing
// the classic one rules out both.
std::ostringstream ClassicStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

// Truncation toward zero to 32 bits, saturating at the limits; not-a-number gives 0.
int32_t TruncateToInt32(float value) {
    // Casting a float outside the int32 range is undefined, so not-a-number and both limits are
    // dealt with before the cast. The limit is compared as 2147483648.0f because INT32_MAX has no
    // exact float.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string IntToString(int32_t value) {
    auto out = ClassicStream();
    out << value;
    return out.str();
}

std::string IntToStringPadded(int32_t value, unsigned minLength) {
    std::string text = IntToString(value);
    // The size test must come first because the subtraction is unsigned. -5 padded to 3 gives
    // "0-5".
    if (text.size() < minLength) text.insert(0, minLength - text.size(), '0');
    return text;
}

std::string NumberedFrame(const std::string& prefix, int32_t n) { return prefix + IntToStringPadded(n, 2) + ".png"; }

std::vector<std::string> NumberedFrames(const std::string& prefix, int32_t first, int32_t last) {
    std::vector<std::string> names;
    for (int32_t n = first; n <= last; ++n) names.push_back(NumberedFrame(prefix, n));
    return names;
}

std::string FloatToString(float value, int decimals) {
    // Zero or negative decimals leave the factor at 1. With one decimal 2.57 becomes 25.7, is cut
    // to 25 and divided back to 2.5.
    float factor = 1.0f;
    if (decimals > 0) {
        factor = 10.0f;
        for (int i = 1; i < decimals; ++i) factor *= 10.0f;
    }
    const float product = value * factor;
    const float truncated = static_cast<float>(TruncateToInt32(product)) / factor;
    auto out = ClassicStream();
    out << truncated;
    std::string text = out.str();
    // Only a whole result is filled up: with two decimals 2 becomes "2.00", but 2.5 stays "2.5".
    if (decimals >= 1 && text.find('.') == std::string::npos) {
        text += '.';
        text.append(static_cast<size_t>(decimals), '0');
    }
    return text;
}

std::string FormatDistance(float metres, bool withUnit) {
    std::string text = FloatToString(metres, 0);
    if (withUnit) text += " m";
    return text;
}

std::string& ReplaceNumber(std::string& text, const std::string& placeholder, float value) {
    return ReplaceAll(text, placeholder, FloatToString(value, 0));
}

std::string& ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement) {
    if (pattern.empty()) return text;  // nothing to look for
    size_t pos = text.find(pattern);
    while (pos != std::string::npos) {
        text.replace(pos, pattern.size(), replacement);
        // The search goes on behind the inserted text, so replacing "a" by "aa" ends.
        pos = text.find(pattern, pos + replacement.size());
    }
    return text;
}

std::string Replace(const std::string& text, const std::string& pattern, const std::string& replacement) {
    std::string copy = text;
    ReplaceAll(copy, pattern, replacement);
    return copy;
}

std::string_view FileNameView(std::string_view path) {
    // A backslash wins even when a "/" comes later: a\b/c gives "b/c". A path that ends in its
    // separator gives an empty name.
    size_t pos = path.rfind('\\');
    if (pos == std::string_view::npos) pos = path.rfind('/');
    return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string_view FileBaseNameView(std::string_view path) {
    const std::string_view name = FileNameView(path);
    // Without a "." the length is npos, which keeps the whole name; ".png" gives an empty one.
    return name.substr(0, name.find('.'));
}

std::string GetFileName(const std::string& path) { return std::string(FileNameView(path)); }

std::string GetFileBaseName(const std::string& path) { return std::string(FileBaseNameView(path)); }

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test keeps the unsigned subtraction from wrapping when the suffix is the longer
    // text.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string PathJoin(const std::string& folder, const std::string& name) {
    const bool folderEnds = !folder.empty() && IsSeparator(folder.back());
    const bool nameBegins = !name.empty() && IsSeparator(name.front());
    if (folderEnds && nameBegins) return folder + name.substr(1);
    if (folderEnds || nameBegins) return folder + name;
    // An empty folder gets the separator too: "" and "a" give "/a".
    return folder + "/" + name;
}

std::string SelectPlural(const std::string& text, int32_t number) {
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) return text;

    std::vector<PluralOption> options;
    for (const std::string& piece : Split(text.substr(open + 1, close - open - 1), "|")) {
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) {
            // These reversed bounds match every number, so a bare word belongs at the end of the
            // block; placed earlier it would hide the options after it.
            options.push_back(PluralOption{0, -1, piece});
            continue;
        }
        const std::string range = piece.substr(0, colon);
        PluralOption option;
        option.word = piece.substr(colon + 1);
        const size_t dash = range.find('-');
        if (dash != std::string::npos) {
            int32_t lo = 0, hi = 0;
            // An option with an unreadable bound is dropped. "-5:x" is one: it is cut at its own
            // minus sign, which leaves an empty lower bound.
            if (!FromString(lo, range.substr(0, dash)) || !FromString(hi, range.substr(dash + 1))) continue;
            option.lower = lo;
            option.upper = hi;
        } else {
            int32_t n = 0;
            if (!FromString(n, range)) continue;
            option.lower = option.upper = n;
        }
        options.push_back(option);
    }
    // The first match wins. For "3 [1:day|days]" and 3, the range 1 to 1 fails, the bare word
    // matches, and the result is "3 days", brackets gone.
    for (const PluralOption& option : options) {
        if (option.Matches(number)) {
            std::string result = text;
            result.replace(open, close - open + 1, option.word);
            return result;
        }
    }
    return text;
}

std::string FormatTime(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    auto twoDigits = [](int32_t v) { return IntToStringPadded(v, 2); };
    std::string text;
    // 3725 gives "01:", then 125 / 60 = "02:", then "05". Hours of three digits simply widen the
    // text.
    if (seconds >= 3600) text = twoDigits(seconds / 3600) + ":";
    text += twoDigits((seconds % 3600) / 60) + ":";
    text += twoDigits(seconds % 60);
    return text;
}

std::string ToIdentifier(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        // Bytes outside a-z pass unchanged, so multi-byte characters survive. "Orc's Axe v.2"
        // becomes "ORCS_AXE_V_2".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == ' ' || c == '.') {
            result += '_';
        } else if (c != '\'' && c != '"') {
            result += c;
        }
    }
    return result;
}

std::vector<std::string> Split(std::string text, const std::string& delimiters) {
    std::vector<std::string> pieces;
    if (delimiters.empty()) {
        pieces.push_back(std::move(text));
        return pieces;
    }
    size_t start = 0;
    size_t pos = text.find_first_of(delimiters, start);
    while (pos != std::string::npos) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
        pos = text.find_first_of(delimiters, start);
    }
    // The tail is added even when empty, so an empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

size_t CountListPieces(const std::string& list) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), ';')) + 1;
}

std::string ListPiece(const std::string& list, size_t index) {
    size_t begin = 0;
    // The index must be below CountListPieces: behind the last ";" find returns npos, and npos + 1
    // wraps to 0, so the walk would start over at the front.
    for (; index > 0; --index) begin = list.find(';', begin) + 1;
    const size_t end = list.find(';', begin);
    return list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

namespace {
// Width and height (or x and y) of "{a,b}"; false for the empty text.
bool ParsePair(const std::string& text, float& first, float& second) {
    first = second = 0.f;
    if (text.empty()) return false;
    const size_t comma = text.find(',');
    // This throws a plain const char*, which a handler for std::exception doesn't catch.
    if (comma == std::string::npos) throw "String invalid format.";
    // For "{12,34}" the comma is at 3: the first part is two characters from 1, the second two
    // characters from 4.
    const std::string a = comma >= 1 ? text.substr(1, comma - 1) : std::string();
    const size_t secondStart = comma + 1;
    const size_t secondEnd = text.size() - 1;  // the last character is dropped
    const std::string b = secondEnd > secondStart ? text.substr(secondStart, secondEnd - secondStart) : std::string();
    // The results can be ignored: a failed read writes 0 or leaves the 0 set at the top.
    FromString(first, a);
    FromString(second, b);
    return true;
}
}  // namespace

engine::CCSize ParseSize(const std::string& text) {
    float w = 0.f, h = 0.f;
    ParsePair(text, w, h);
    return engine::CCSize(w, h);
}

engine::CCPoint ParsePoint(const std::string& text) {
    float x = 0.f, y = 0.f;
    ParsePair(text, x, y);
    return engine::CCPoint(x, y);
}

}  // namespace StringUtils

namespace VectorUtils {
std::vector<int32_t> MakeRange(int32_t first, int32_t last) {
    std::vector<int32_t> range;
    // Without this test a negative count would turn into a huge size in reserve.
    if (last < first) return range;
    range.reserve(static_cast<size_t>(static_cast<int64_t>(last) - first + 1));
    // The 64-bit counter lets the loop end when last is INT32_MAX, where a 32-bit one would
    // overflow.
    for (int64_t v = first; v <= last; ++v) range.push_back(static_cast<int32_t>(v));
    return range;
}
}  // namespace VectorUtils

}  // namespace game
