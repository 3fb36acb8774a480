#pragma once
// Free text helpers. Texts are byte strings: positions and lengths count bytes. Numbers are
// written and read as the standard streams do in the classic locale ("." decimal point, no
// digit grouping, base 10).
#include <array>
#include <cstdint>
#include <ios>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class CCPoint;
class CCSize;
}  // namespace engine

namespace game {

// One option of a plural block "[lo-hi:word|n:word|word]".
struct PluralOption {
    int32_t lower = 0;
    int32_t upper = -1;  // upper < lower matches every number
    std::string word;
    bool Matches(int32_t n) const { return upper < lower || (lower <= n && n <= upper); }
};

namespace StringUtils {

// A fixed array of texts as an ordered list, in array order.
template <size_t N>
std::vector<std::string> ToVector(const char* const (&items)[N]) {
    return std::vector<std::string>(items, items + N);
}
template <size_t N>
std::vector<std::string> ToVector(const std::string (&items)[N]) {
    return std::vector<std::string>(items, items + N);
}
template <size_t N>
std::vector<std::string> ToVector(const std::array<const char*, N>& items) {
    return std::vector<std::string>(items.begin(), items.end());
}

// Up to `maxDigits` decimal digits and nothing else, so the value is exact in an int and a float.
inline bool ReadPlainDigits(const std::string& text, size_t maxDigits, int& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    value = n;
    return true;
}

// Reads one value from the start of `text` with the stream's formatted extraction (leading
// white space skipped, the rest after the number ignored). True when a value was read; on failure
// the value holds what the extraction leaves (0, a range limit, or the old value for blank text).
template <class T>
bool FromString(T& value, const std::string& text, std::ios_base& (*manipulator)(std::ios_base&) = std::dec) {
    // Map rows, ranks and counts are mostly plain digits: those need no stream (the value is exact).
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        int digits = 0;
        if (manipulator == static_cast<std::ios_base& (*)(std::ios_base&)>(std::dec) &&
            ReadPlainDigits(text, std::is_same_v<T, int> ? 9 : 7, digits)) {
            value = static_cast<T>(digits);
            return true;
        }
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> manipulator >> value;
    return !in.fail() && !in.bad();
}

// Decimal text, "-" for negative values, no grouping.
std::string IntToString(int32_t value);
// Decimal text left-padded with "0" to `minLength` (zeros go before a minus sign too).
std::string IntToStringPadded(int32_t value, unsigned minLength);
// A numbered picture's frame name: `prefix`, the number in two digits, ".png" ("leaves_03.png").
std::string NumberedFrame(const std::string& prefix, int32_t n);
// The frame names of `prefix` numbered first to last, both included.
std::vector<std::string> NumberedFrames(const std::string& prefix, int32_t first, int32_t last);
// The value truncated (never rounded) to `decimals`, written with the default float format;
// with decimals >= 1 and no "." in the result, "." and that many zeros are appended.
std::string FloatToString(float value, int decimals);
// Whole metres, followed by " m" when `withUnit` is set.
std::string FormatDistance(float metres, bool withUnit);
// Replaces every `placeholder` by the value written with 0 decimals; returns `text`.
std::string& ReplaceNumber(std::string& text, const std::string& placeholder, float value);
// Replaces every occurrence of `pattern`; inserted text is never searched again. Returns `text`.
std::string& ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);
// ReplaceAll on a copy.
std::string Replace(const std::string& text, const std::string& pattern, const std::string& replacement);
// After the last backslash, else after the last "/", else the whole path.
std::string GetFileName(const std::string& path);
// GetFileName and GetFileBaseName as views into the path, for callers that copy nothing.
std::string_view FileNameView(std::string_view path);
std::string_view FileBaseNameView(std::string_view path);
// The file name cut before its first ".".
std::string GetFileBaseName(const std::string& path);
bool EndsWith(const std::string& text, const std::string& suffix);
// folder + name with exactly one separator between them ("/" when one is added).
std::string PathJoin(const std::string& folder, const std::string& name);
// Resolves the first "[...]" plural block for `number`.
std::string SelectPlural(const std::string& text, int32_t number);
// mm:ss below an hour, hh:mm:ss from an hour on. Negative seconds count as 0.
std::string FormatTime(int32_t seconds);
// Upper case (a-z only), " " and "." to "_", quotes and apostrophes removed.
std::string ToIdentifier(const std::string& text);
// Splits at every byte that is one of `delimiters`; empty pieces are kept (n delimiters give
// n + 1 pieces). Empty `delimiters` gives the whole text as one piece.
std::vector<std::string> Split(std::string text, const std::string& delimiters);
// The pieces of a ";"-separated list (empty pieces count, as Split gives them), and one of them by
// its index (below the count), without splitting the list.
size_t CountListPieces(const std::string& list);
std::string ListPiece(const std::string& list, size_t index);

// "{w,h}": the first and the last character are dropped whatever they are, the rest is cut at
// the first comma and each part read as a float (a part without a number gives 0). The empty
// text gives (0, 0); a text without a comma throws the plain string "String invalid format.".
engine::CCSize ParseSize(const std::string& text);
// "{x,y}", read the same way.
engine::CCPoint ParsePoint(const std::string& text);

}  // namespace StringUtils

namespace VectorUtils {
// first, first + 1, ..., last; empty when last < first.
std::vector<int32_t> MakeRange(int32_t first, int32_t last);
}  // namespace VectorUtils

}  // namespace game
