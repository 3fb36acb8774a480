/*
 * Checks the json helpers for conversion, member lookup, parsing and compact writing. Most inputs
 * are short JSON texts that go through json::Parse first, so a fault in parsing shows up in the
 * conversion and lookup tests as well.
 */
#include "Game/Utils/JsonCompat.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

// A failed parse is recorded but does not stop the test: v is returned in whatever state Parse
// left it.
Json::Value ParseOrDie(const std::string& text) {
    Json::Value v;
    EXPECT_TRUE(json::Parse(text, v)) << text;
    return v;
}

TEST(JsonCompat, AsTextTakesOnlyStringsNullAndBooleans) {
    EXPECT_EQ(json::AsText(Json::Value("12abc")), "12abc");
    EXPECT_EQ(json::AsText(Json::Value()), "");
    EXPECT_EQ(json::AsText(Json::Value(true)), "true");
    EXPECT_EQ(json::AsText(Json::Value(false)), "false");
    // Numbers and containers throw, even the empty array, whereas null reads as empty text.
    for (const char* bad : {"5", "5.5", "-3", "[1]", "{\"a\":1}", "[]"})
        EXPECT_THROW(json::AsText(ParseOrDie(bad)), std::runtime_error) << bad;
}

TEST(JsonCompat, AsBoolFollowsTheOldConversionTable) {
    const std::pair<const char*, bool> cases[] = {
        {"null", false}, {"true", true},  {"false", false}, {"0", false},    {"2", true},
        {"-1", true},    {"0.0", false},  {"0.5", true},    {"\"\"", false}, {"\"false\"", true},
        {"[]", false},   {"[0]", true},   {"{}", false},    {"{\"a\":0}", true},
    };
    // Strings and containers count by being non-empty, so the text "false" and the array [0] are
    // both true.
    for (const auto& [text, expected] : cases) EXPECT_EQ(json::AsBool(ParseOrDie(text)), expected) << text;
}

TEST(JsonCompat, MemberNeverCreatesAndRefusesNonObjects) {
    const Json::Value obj = ParseOrDie("{\"a\":{\"b\":1}}");
    EXPECT_EQ(json::Member(json::Member(obj, "a"), "b").asInt(), 1);
    EXPECT_TRUE(json::Member(obj, "missing").isNull());
    EXPECT_TRUE(json::Member(Json::Value(), "a").isNull());
    EXPECT_FALSE(obj.isMember("missing"));
    for (const char* bad : {"5", "\"x\"", "[1]", "true"})
        EXPECT_THROW(json::Member(ParseOrDie(bad), "a"), std::runtime_error) << bad;
}

TEST(JsonCompat, ParseAndWriteCompact) {
    Json::Value v;
    EXPECT_FALSE(json::Parse("", v));
    EXPECT_FALSE(json::Parse("{\"a\":", v));
    EXPECT_FALSE(json::Parse(std::string(5000, '['), v)) << "nesting beyond the reader's limit fails, never throws";
    EXPECT_TRUE(json::Parse("// saved\n{\"b\":\"2\",\"a\":true}", v));
    // Members come out in key order, not input order: b was read first, a is written first. The
    // comment is dropped.
    EXPECT_EQ(json::WriteCompact(v), "{\"a\":true,\"b\":\"2\"}\n");
}

}  // namespace
