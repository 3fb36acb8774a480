/*
 * Pins the text helpers on their edge cases: numbers and times as text, replacement, paths,
 * splitting, plural blocks and the parsing of numbers, sizes and points. Number parsing is held to
 * what a standard input stream would do, both by fixed tables and by a direct comparison. Two
 * short tests cover the integer range builder and the property lookup of GroundObject.
 */
#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>

#include "Engine/engine.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"

using namespace game;
using namespace game::StringUtils;

TEST(StringUtils, NumbersAsText) {
    EXPECT_EQ(IntToStringPadded(7, 2), "07");
    EXPECT_EQ(IntToStringPadded(123, 2), "123");
    // The zeros go in front of the sign: "-5" is two characters long, so a width of 3 adds one
    // zero before the minus.
    EXPECT_EQ(IntToStringPadded(-5, 3), "0-5");
    EXPECT_EQ(IntToStringPadded(42, 0), "42");
    EXPECT_EQ(IntToString(-5), "-5");
    // The smallest int has no positive counterpart, so it cannot be printed by negating it first.
    EXPECT_EQ(IntToString(INT32_MIN), "-2147483648");

    struct Case { float value; int decimals; const char* text; };
    // With 0 decimals the fraction is cut towards zero, and -0.5 becomes 0 without a sign. From a
    // million on the text has six significant digits in exponent form, and values beyond the int
    // range stop at its limits, as 3e10 does at 2.14748e+09. As a float 0.53 lies slightly below
    // 0.53, so cutting after two decimals gives 0.52.
    const Case cases[] = {
        {12.99f, 0, "12"},     {-12.99f, 0, "-12"},         {-0.5f, 0, "0"},   {999999.9f, 0, "999999"},
        {1000000.f, 0, "1e+06"}, {1234567.f, 0, "1.23457e+06"}, {2.f, 2, "2.00"}, {2.5f, 2, "2.5"},
        {0.53f, 2, "0.52"},    {3e10f, 0, "2.14748e+09"},   {-3e10f, 0, "-2.14748e+09"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToString(c.value, c.decimals), c.text) << c.value;
    // Converting a NaN to an int is undefined in C++, so it needs a result of its own.
    EXPECT_EQ(FloatToString(std::numeric_limits<float>::quiet_NaN(), 0), "0");

    EXPECT_EQ(FormatDistance(123.9f, true), "123 m");
    EXPECT_EQ(FormatDistance(123.9f, false), "123");
    std::string text = "+{0} and {0}%";
    // The number is cut to 7, not rounded to 8, and goes into both places.
    EXPECT_EQ(ReplaceNumber(text, "{0}", 7.8f), "+7 and 7%");
}

TEST(StringUtils, TimeText) {
    // Hours appear only from 3600 seconds on and may grow past two digits; a negative time reads
    // as zero. 307 is 5 * 60 + 7, hence 05:07.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {307, "05:07"}, {600, "10:00"}, {3599, "59:59"},
        {3600, "01:00:00"}, {36000, "10:00:00"}, {360000, "100:00:00"}, {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatTime(seconds), text) << seconds;
}

TEST(StringUtils, Replacement) {
    // The inserted text holds the pattern itself. The search must go on behind it, or the
    // replacement would never end.
    EXPECT_EQ(Replace("a{0}", "{0}", "{0}{0}"), "a{0}{0}");
    EXPECT_EQ(Replace("{0} and {0}", "{0}", "5"), "5 and 5");
    // An empty pattern would match at each position, so the text comes back unchanged.
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    std::string text = "Synchronizing document {0}";
    std::string& same = ReplaceAll(text, "{0}", "level_progress");
    EXPECT_EQ(&same, &text);
    EXPECT_EQ(text, "Synchronizing document level_progress");
}

TEST(StringUtils, PathsAndNames) {
    EXPECT_EQ(GetFileName("a/b\\c/d.png"), "c/d.png");
    EXPECT_EQ(GetFileName("dir/"), "");
    EXPECT_EQ(GetFileName("plain"), "plain");
    // The base name ends at the first dot, not the last, so a name that starts with a dot has an
    // empty one.
    EXPECT_EQ(GetFileBaseName("dir/hero.sheet.png"), "hero");
    EXPECT_EQ(GetFileBaseName(".hidden"), "");
    // A suffix longer than the text must be turned down before a start position is computed from
    // the two lengths.
    EXPECT_FALSE(EndsWith("ab", "abc"));
    EXPECT_TRUE(EndsWith("anything", ""));
    EXPECT_TRUE(EndsWith("R000.tmx", ".tmx"));
    // One separator ends up between the parts: a missing one is added, a double one is reduced to
    // the left part's own, be it a slash or a backslash. An empty right part still gets the
    // separator.
    EXPECT_EQ(PathJoin("release", "R000"), "release/R000");
    EXPECT_EQ(PathJoin("release/", "/R000"), "release/R000");
    EXPECT_EQ(PathJoin("release\\", "/R000"), "release\\R000");
    EXPECT_EQ(PathJoin("release/", "R000"), "release/R000");
    EXPECT_EQ(PathJoin("release", ""), "release/");
    // Letters go to upper case, spaces and dots become underscores, quotes and apostrophes vanish.
    // Bytes outside ASCII pass unchanged, so UTF-8 letters survive.
    EXPECT_EQ(ToIdentifier("Mega crystal's pack no.2"), "MEGA_CRYSTALS_PACK_NO_2");
    EXPECT_EQ(ToIdentifier("say \"hi\" \xC3\xA9"), "SAY_HI_\xC3\xA9");
}

TEST(StringUtils, SplitKeepsEveryPiece) {
    using V = std::vector<std::string>;
    // n separators give n + 1 pieces, empty ones included, and an empty text gives one empty
    // piece. Each character of the second argument separates by itself; with none given the text
    // stays whole.
    EXPECT_EQ(Split("a;;b", ";"), (V{"a", "", "b"}));
    EXPECT_EQ(Split("a;", ";"), (V{"a", ""}));
    EXPECT_EQ(Split("", ";"), (V{""}));
    EXPECT_EQ(Split(";a", ";"), (V{"", "a"}));
    EXPECT_EQ(Split("a;b:c", ";:"), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("a", ";:"), (V{"a"}));
    EXPECT_EQ(Split("a;b", ""), (V{"a;b"}));
}

// The pickable and trap factories read their ";"-separated name lists piece by piece.
TEST(StringUtils, ListPiecesAreThoseOfTheSplitList) {
    for (const std::string list : {"crystal1", "magnet;mega", "a;;b", ";ultra", "ultra;", "", ";", "spikes;arrows;bear"}) {
        const std::vector<std::string> pieces = Split(list, ";");
        // The count must equal the split's, since an index loop over the pieces is bounded by it;
        // the empty pieces in these lists are where the two could drift apart.
        ASSERT_EQ(CountListPieces(list), pieces.size()) << list;
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(ListPiece(list, i), pieces[i]) << list << " " << i;
    }
}

TEST(StringUtils, PluralBlocks) {
    struct Case { const char* text; int number; const char* result; };
    // Alternatives are tried from left to right, and one without a number takes whatever is left.
    // Without a match the brackets stay in the text. The reversed range 5-2 takes 1 before the
    // exact 1 gets its turn, a bound that is no number matches nothing, and a leading minus is not
    // read as a negative bound. Only the first colon ends the condition, so "2:a:b" yields "a:b".
    const Case cases[] = {
        {"Kill [1:enemy|2-4:enemies|many]", 1, "Kill enemy"},
        {"Kill [1:enemy|2-4:enemies|many]", 3, "Kill enemies"},
        {"Kill [1:enemy|2-4:enemies|many]", 7, "Kill many"},
        {"Kill [1:enemy|2-4:enemies|many]", -2, "Kill many"},
        {"[1:one|2:two]", 5, "[1:one|2:two]"},
        {"[5-2:all|1:one]", 1, "all"},
        {"[x-3:bad|other]", 2, "other"},
        {"[-3-1:neg|pos]", -2, "pos"},
        {"a]b[c]", 1, "a]b[c]"},
        {"[]", 4, ""},
        {"x[2:a:b]y", 2, "xa:by"},
        {"[1:one] and [2:two]", 2, "[1:one] and [2:two]"},
        {"no block", 2, "no block"},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectPlural(c.text, c.number), c.result) << c.text << " " << c.number;
}

TEST(StringUtils, FromStringReadsLikeTheStreams) {
    struct IntCase { const char* text; int before; bool ok; int after; };
    // A text without digits fails and writes 0, but an empty or blank one fails before the value
    // is touched, so the 9 stays. Overflow fails and leaves the nearest limit. Reading stops at
    // the first character that does not fit: 0x1F gives 0 and 010 is decimal 10.
    const IntCase ints[] = {
        {"42", 9, true, 42},       {"  -17", 9, true, -17}, {"+5", 9, true, 5},
        {"12abc", 9, true, 12},    {"3.9", 9, true, 3},     {"0x1F", 9, true, 0},
        {"010", 9, true, 10},      {"abc", 9, false, 0},    {"-", 9, false, 0},
        {"", 9, false, 9},         {"   ", 9, false, 9},   {"2147483648", 9, false, INT_MAX},
        {"-2147483648", 9, true, INT_MIN}, {"-2147483649", 9, false, INT_MIN},
    };
    for (const IntCase& c : ints) {
        int value = c.before;
        EXPECT_EQ(FromString(value, c.text), c.ok) << c.text;
        EXPECT_EQ(value, c.after) << c.text;
    }
    struct FloatCase { const char* text; bool ok; float value; };
    const FloatCase floats[] = {{"1.5", true, 1.5f}, {"-0.25", true, -0.25f}, {".5", true, 0.5f},
                                {"5.", true, 5.f},   {"1e3", true, 1000.f},   {"12,5", true, 12.f},
                                {"", false, 0.f}};
    for (const FloatCase& c : floats) {
        float value = 0;
        EXPECT_EQ(FromString(value, c.text), c.ok) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
}

TEST(VectorUtils, MakeRange) {
    EXPECT_EQ(VectorUtils::MakeRange(1, 1), (std::vector<int32_t>{1}));
    EXPECT_TRUE(VectorUtils::MakeRange(1, 0).empty());
    EXPECT_EQ(VectorUtils::MakeRange(-2, 2), (std::vector<int32_t>{-2, -1, 0, 1, 2}));
    const auto range = VectorUtils::MakeRange(1, 500);
    ASSERT_EQ(range.size(), 500u);
    EXPECT_EQ(range.back(), 500);
    // A loop counting up to and including the largest int would overflow its counter, so the end
    // needs care.
    EXPECT_EQ(VectorUtils::MakeRange(INT32_MAX - 1, INT32_MAX).size(), 2u);
}

TEST(GroundObject, GetPropertyFallsBackOnlyWhenAbsent) {
    const GroundObject::Properties props{{4, "50"}, {15, ""}};
    EXPECT_EQ(GroundObject::GetProperty(props, 4, "100"), "50");
    // A property that is present but empty counts as present; the default is for a missing key
    // only.
    EXPECT_EQ(GroundObject::GetProperty(props, 15, "x"), "");
    EXPECT_EQ(GroundObject::GetProperty(props, 16, "none"), "none");
    EXPECT_EQ(props.size(), 2u);
}

TEST(StringUtils, ParseSizeAndPoint) {
    struct Case { const char* text; float w, h; };
    // The first and last characters are dropped without a check that they are braces: "32,64"
    // becomes "2,6" and "{1,2" becomes "1,". A part that is no number reads as 0, and a third one
    // is ignored.
    const Case cases[] = {{"", 0, 0},       {"{3,2}", 3, 2},   {"{3.5,2}", 3.5f, 2}, {"{a,b}", 0, 0}, {"{,}", 0, 0},
                          {"{ 3 , 2 }", 3, 2}, {"{1,2,3}", 1, 2}, {"{1,2", 1, 0},      {"3,2", 0, 0},   {"32,64", 2, 6}};
    for (const Case& c : cases) {
        const engine::CCSize size = ParseSize(c.text);
        EXPECT_FLOAT_EQ(size.width, c.w) << c.text;
        EXPECT_FLOAT_EQ(size.height, c.h) << c.text;
        const engine::CCPoint point = ParsePoint(c.text);
        EXPECT_FLOAT_EQ(point.x, c.w) << c.text;
        EXPECT_FLOAT_EQ(point.y, c.h) << c.text;
    }
    // Without a comma the parsers throw a string literal, so a handler for std::exception would
    // not catch it.
    for (const char* bad : {"{3}", "x"}) {
        try {
            ParseSize(bad);
            ADD_FAILURE() << bad;
        } catch (const char* message) {
            EXPECT_STREQ(message, "String invalid format.");
        }
        EXPECT_THROW(ParsePoint(bad), const char*);
    }
}

TEST(StringUtils, NumbersReadAsAStreamReadsThem) {
    // Plain digits take a short way; everything else must read as the stream always read it.
    const auto streamRead = [](auto& value, const std::string& text) {
        std::istringstream in(text);
        // The classic locale fixes the decimal point, whatever global locale the process has set.
        in.imbue(std::locale::classic());
        in >> value;
        return !in.fail() && !in.bad();
    };
    // The lengths lie around the point where an int overflows. 4294967296 is 2 to the 32nd and
    // would wrap to 0 in 32 bits; 16777217 is 2 to the 24th plus 1, the first whole number a float
    // cannot hold.
    const char* texts[] = {"0",      "7",         "0007",       "123456789", "1234567890", "99999999999", "12345678",
                           "-3",     "+4",        " 5",         "5 ",        "3abc",       "abc",         "",
                           "2.5",    "1e3",       "-",          "\t9",       "4294967296", "16777217"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        int streamInt = -1, fastInt = -1;
        const bool streamReadInt = streamRead(streamInt, text);
        EXPECT_EQ(FromString(fastInt, text), streamReadInt);
        if (streamReadInt) {
            EXPECT_EQ(fastInt, streamInt);
        }
        float streamFloat = -1.f, fastFloat = -1.f;
        const bool streamReadFloat = streamRead(streamFloat, text);
        EXPECT_EQ(FromString(fastFloat, text), streamReadFloat);
        if (streamReadFloat) {
            EXPECT_EQ(fastFloat, streamFloat);
        }
    }
}
