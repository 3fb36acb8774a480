/*
 * Checks the bytes a ValueData entry writes and how it reads them back. Write appends to a string;
 * Read takes a buffer and an offset, and on success sets the value and moves the offset to where
 * the next entry starts. When the bytes do not suffice, value and offset both stay as they were.
 * Numbers and enums take four bytes, lowest first, a flag takes one, and a text is its length, its
 * bytes and a zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/Foundation/GameEnums.h"
#include "Game/Settings/PersistentData.h"

using namespace game;

namespace {
// Takes ints so that values such as 0xFF can be listed without a cast, and keeps zero bytes, at
// which a plain literal would be cut.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

template <class T>
std::string Encode(const T& value) {
    // The name is not part of the output: a flag encodes to a single byte.
    ValueData<T> entry("x", value);
    std::string out;
    entry.Write(out);
    return out;
}
}  // namespace

TEST(PersistentData, Encodings) {
    EXPECT_EQ(Encode<std::string>("abc"), Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0}));
    EXPECT_EQ(Encode<std::string>(""), Bytes({0, 0, 0, 0, 0}));
    // A long is written as four bytes even where the type itself has eight.
    EXPECT_EQ(Encode<long>(-1), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Encode<long>(5), Bytes({5, 0, 0, 0}));
    EXPECT_EQ(Encode<float>(1.0f), Bytes({0, 0, 0x80, 0x3F}));
    EXPECT_EQ(Encode<bool>(false), Bytes({0}));
    EXPECT_EQ(Encode<bool>(true), Bytes({1}));
    EXPECT_EQ(Encode<LevelType>(LevelSwamp), Bytes({4, 0, 0, 0}));
    EXPECT_EQ(Encode<TextLanguage>(LanguagePortuguese), Bytes({14, 0, 0, 0}));
}

TEST(PersistentData, ReadingBackAdvancesPastEachValue) {
    ValueData<std::string> text("t", "default");
    int32_t offset = 0;
    const std::string abc = Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0});
    ASSERT_TRUE(text.Read(abc, offset));
    EXPECT_EQ(text.GetValue(), "abc");
    // Four bytes of length, three of text and one terminator.
    EXPECT_EQ(offset, 8);

    offset = 0;
    ASSERT_TRUE(text.Read(Bytes({0, 0, 0, 0, 0}), offset));
    EXPECT_EQ(text.GetValue(), "");
    EXPECT_EQ(offset, 5);

    // A text with a zero byte of its own comes back cut there; the offset moves by the full length.
    offset = 0;
    ASSERT_TRUE(text.Read(Bytes({3, 0, 0, 0, 'a', 0, 'b', 0}), offset));
    EXPECT_EQ(text.GetValue(), "a");
    EXPECT_EQ(offset, 8);
    // Writing keeps the inner zero and counts it in the length, so the cut happens on reading
    // alone.
    EXPECT_EQ(Encode<std::string>(std::string("a\0b", 3)), Bytes({3, 0, 0, 0, 'a', 0, 'b', 0}));

    // A negative length reads as the empty text, the offset just after the length.
    offset = 0;
    ASSERT_TRUE(text.Read(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'z'}), offset));
    EXPECT_EQ(text.GetValue(), "");
    EXPECT_EQ(offset, 4);

    text.Reset();
    EXPECT_EQ(text.GetValue(), "default");

    // Flags use only the lowest bit; a four-byte value may start at an odd offset.
    ValueData<bool> flag("f", false);
    ValueData<long> number("n", 0);
    // 3 is binary 11, so its lowest bit gives true; 2 is binary 10 and gives false. Between them
    // 0x2A, or 42, fills offsets 1 to 4, so the reads end at 1 + 4 + 1 = 6.
    const std::string mixed = Bytes({3, 0x2A, 0, 0, 0, 2});
    offset = 0;
    ASSERT_TRUE(flag.Read(mixed, offset));
    EXPECT_TRUE(flag.GetValue());
    ASSERT_TRUE(number.Read(mixed, offset));
    EXPECT_EQ(number.GetValue(), 42);
    ASSERT_TRUE(flag.Read(mixed, offset));
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(offset, 6);
}

TEST(PersistentData, NothingIsReadPastTheEnd) {
    struct Case { const char* what; std::string bytes; int32_t offset; };
    // The third case needs 4 + 2 + 1 = 7 bytes and has 6. The huge length is the largest 32-bit
    // int, so adding the offset or the terminator to it in that type would overflow.
    const Case cases[] = {
        {"length cut", Bytes({3, 0, 0}), 0},
        {"text longer than the buffer", Bytes({9, 0, 0, 0, 'a', 'b', 0}), 0},
        {"no room for the terminator", Bytes({2, 0, 0, 0, 'a', 'b'}), 0},
        {"huge length", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}), 0},
        {"offset beyond the end", Bytes({0, 0, 0, 0, 0}), 9},
    };
    for (const Case& c : cases) {
        ValueData<std::string> text("t", "kept");
        int32_t offset = c.offset;
        EXPECT_FALSE(text.Read(c.bytes, offset)) << c.what;
        EXPECT_EQ(text.GetValue(), "kept") << c.what;
        EXPECT_EQ(offset, c.offset) << c.what;
    }
    ValueData<float> number("n", 2.5f);
    // From offset 1 only three of the four bytes are left.
    int32_t offset = 1;
    EXPECT_FALSE(number.Read(Bytes({0, 0, 0, 0}), offset));
    EXPECT_EQ(number.GetValue(), 2.5f);
    ValueData<bool> flag("f", true);
    offset = 0;
    EXPECT_FALSE(flag.Read("", offset));
    EXPECT_TRUE(flag.GetValue());
}
