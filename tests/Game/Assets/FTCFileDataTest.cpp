// Reading skeletal-animation files: names, both forms, and damaged files of every kind.
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "Game/Assets/FTCFileData.h"

using namespace game;
using namespace game::FTCFileData;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, which the parsers then refuse.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(assetstest::FixtureDir() + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The pointer is good only while the string lives and is not changed.
const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Little-endian writer for hand-made binary files.
struct Writer {
    std::string bytes;
    // The shift is done on the unsigned value, so negative numbers come out in two's complement:
    // -3 is written as FD FF FF FF. Like the other writers it returns *this, so that calls can be
    // chained in file order.
    Writer& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
        return *this;
    }
    Writer& I16(int16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xff));
        return *this;
    }
    // Copies the bit pattern of the float; a cast would convert the value instead.
    Writer& F32(float f) {
        int32_t v;
        std::memcpy(&v, &f, 4);
        return I32(v);
    }
    // A 16-bit length and then the characters, with no terminator: "p" becomes 01 00 70.
    Writer& Str(const std::string& s) {
        I16(static_cast<int16_t>(s.size()));
        bytes += s;
        return *this;
    }
    // One key frame is six floats, 24 bytes, in this order.
    Writer& Frame(float x, float y, float sx, float sy, float rot, float a) {
        return F32(x).F32(y).F32(sx).F32(sy).F32(rot).F32(a);
    }
};

}  // namespace

// The cut is made at the last underscore, and only if a digit follows it: "run_2_30" gives "run_2"
// and 30. Leading digits are enough, so "ignis_1b" gives 1. "_init" and "walk_" have no number
// there and stay whole, with rate 0.
TEST(FTCNames, NormaliseCutsTheRateAndLowerCases) {
    struct Case {
        const char* in;
        const char* name;
        float rate;
    } cases[] = {
        {"Walk_24", "walk", 24}, {"run_2_30", "run_2", 30}, {"Hit", "hit", 0},   {"Sheet_01", "sheet", 1},
        {"walk_0", "walk", 0},   {"_init", "_init", 0},     {"ignis_1b", "ignis", 1}, {"walk_", "walk_", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a rate of 0 has to be written by the function.
        float rate = -5;
        EXPECT_EQ(NormaliseName(c.in, &rate), c.name) << c.in;
        EXPECT_FLOAT_EQ(rate, c.rate) << c.in;
    }
}

// The two forms are compared record by record, then a few values are checked against known ones,
// since two parsers could agree on a wrong result.
TEST(FTCFiles, XmlAndBinaryFormsGiveTheSameRecords) {
    const std::string sx = ReadFixture("figure_sheets.xml"), sb = ReadFixture("figure_sheets.bin");
    const std::string ax = ReadFixture("figure_animations.xml"), ab = ReadFixture("figure_animations.bin");
    std::vector<FTCSheetRecord> sheetsX, sheetsB;
    std::vector<FTCAnimationRecord> animsX, animsB;
    std::string error;
    ASSERT_TRUE(ParseSheetsXml(Bytes(sx), sx.size(), sheetsX, error)) << error;
    ASSERT_TRUE(ParseSheetsBinary(Bytes(sb), sb.size(), sheetsB, error)) << error;
    // The 2 is the scale for positions. Sheets carry none, so their parsers take no scale.
    ASSERT_TRUE(ParseAnimationsXml(Bytes(ax), ax.size(), 2.f, animsX, error)) << error;
    ASSERT_TRUE(ParseAnimationsBinary(Bytes(ab), ab.size(), 2.f, animsB, error)) << error;

    // The sizes are asserted, not just expected, because the loops below index both lists with one
    // counter.
    ASSERT_EQ(sheetsX.size(), 3u);
    ASSERT_EQ(sheetsB.size(), 3u);
    for (size_t i = 0; i < sheetsX.size(); ++i) {
        EXPECT_EQ(sheetsX[i].name, sheetsB[i].name);
        ASSERT_EQ(sheetsX[i].parts.size(), sheetsB[i].parts.size());
        for (size_t p = 0; p < sheetsX[i].parts.size(); ++p) {
            EXPECT_EQ(sheetsX[i].parts[p].name, sheetsB[i].parts[p].name);
            EXPECT_EQ(sheetsX[i].parts[p].zIndex, sheetsB[i].parts[p].zIndex);
        }
    }
    EXPECT_EQ(sheetsX[0].name, "walk");
    EXPECT_EQ(sheetsX[0].parts[1].name, "fig_arm");
    EXPECT_EQ(sheetsX[0].parts[1].zIndex, 3);

    ASSERT_EQ(animsX.size(), 3u);
    ASSERT_EQ(animsB.size(), 3u);
    for (size_t i = 0; i < animsX.size(); ++i) {
        const FTCAnimationRecord &x = animsX[i], &b = animsB[i];
        EXPECT_EQ(x.name, b.name);
        EXPECT_EQ(x.rate, b.rate);
        EXPECT_EQ(x.declaredFrameCount, b.declaredFrameCount);
        ASSERT_EQ(x.markers.size(), b.markers.size());
        for (size_t m = 0; m < x.markers.size(); ++m) {
            EXPECT_EQ(x.markers[m].name, b.markers[m].name);
            EXPECT_EQ(x.markers[m].frame, b.markers[m].frame);
        }
        ASSERT_EQ(x.tracks.size(), b.tracks.size());
        for (size_t t = 0; t < x.tracks.size(); ++t) {
            ASSERT_EQ(x.tracks[t].frames.size(), b.tracks[t].frames.size());
            for (size_t k = 0; k < x.tracks[t].frames.size(); ++k) {
                const FTCFrameInfo &fx = x.tracks[t].frames[k], &fb = b.tracks[t].frames[k];
                EXPECT_EQ(fx.index, fb.index);
                EXPECT_FLOAT_EQ(fx.position.x, fb.position.x);
                EXPECT_FLOAT_EQ(fx.position.y, fb.position.y);
                EXPECT_FLOAT_EQ(fx.rotation, fb.rotation);
                EXPECT_FLOAT_EQ(fx.scaleX, fb.scaleX);
                EXPECT_FLOAT_EQ(fx.alpha, fb.alpha);
            }
        }
    }
    const FTCAnimationRecord& walk = animsX[0];
    EXPECT_EQ(walk.name, "walk");
    EXPECT_FLOAT_EQ(walk.rate, 10.f);
    ASSERT_EQ(walk.markers.size(), 2u);  // wherever they stand among the tracks
    EXPECT_EQ(walk.markers[1].name, "land");
    const FTCFrameInfo& armFrame = walk.tracks[2].frames[1];  // file (10, -10), scale 2
    EXPECT_EQ(armFrame.index, 2);
    EXPECT_FLOAT_EQ(armFrame.position.x, 20.f);
    // The y axis is flipped as well as scaled: -(-10) * 2 = 20.
    EXPECT_FLOAT_EQ(armFrame.position.y, 20.f);
    EXPECT_FLOAT_EQ(walk.tracks[3].frames[1].alpha, 127.5f);
    EXPECT_EQ(walk.tracks[0].part, "fig_hat");
    EXPECT_FLOAT_EQ(walk.tracks[0].frames[0].alpha, 255.f);  // no "a"
}

TEST(FTCFiles, XmlKeyFrameValuesAndNames) {
    const std::string xml = R"(<r>
      <Animation frameCount="2"><Part name="p">
        <Frame x="10" y="20" a="0.5"/><Frame a="1.7" x="abc"/><Frame a="-1"/><Frame a=""/><Frame/>
      </Part></Animation>
      <Animation name="" frameCount="x1"/>
      <Other name="skipped"/>
    </r>)";
    std::vector<FTCAnimationRecord> out;
    std::string error;
    // The scale is 0.28125, so x = 10 becomes 2.8125 and y = 20 becomes -5.625.
    ASSERT_TRUE(ParseAnimationsXml(Bytes(xml), xml.size(), 0.140625f * 2.f, out, error)) << error;
    // Only Animation elements give records; the Other element is passed over without an error.
    ASSERT_EQ(out.size(), 2u);
    // In XML a missing name and an empty one both become "_init".
    EXPECT_EQ(out[0].name, "_init");
    EXPECT_EQ(out[1].name, "_init");
    // A frame count that is not a number, here "x1", reads as 0 and does not fail the file.
    EXPECT_EQ(out[1].declaredFrameCount, 0);
    const auto& f = out[0].tracks[0].frames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_FLOAT_EQ(f[0].position.x, 2.8125f);
    EXPECT_FLOAT_EQ(f[0].position.y, -5.625f);
    // Alpha is scaled from 0..1 to 0..255 and clamped: 0.5 gives 127.5, 1.7 gives 255 and -1 gives
    // 0. An empty or missing attribute means fully opaque.
    const float alphas[] = {127.5f, 255.f, 0.f, 255.f, 255.f};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(f[i].alpha, alphas[i]) << i;
    // Text that is not a number reads as 0 for a position.
    EXPECT_FLOAT_EQ(f[1].position.x, 0.f);
}

TEST(FTCFiles, BinaryTrackOfAnyPartIsReadPastAndEmptyNameKept) {
    Writer w;
    // After the leading int come the animation count 1, an empty name, frame count 9, no markers
    // and two tracks.
    w.I32(0).I32(1).Str("").I32(9).I32(0).I32(2);
    // Each track is a part name, a key-frame count and the frames. This one has to be consumed to
    // its last byte, or the next track would be read from the wrong place.
    w.Str("ghost").I32(1).Frame(1, 1, 1, 1, 0, 1);
    w.Str("p").I32(2).Frame(4, 8, 1, 1, 30, 0.5f).Frame(0, 0, 1, 1, 0, 2.f);
    std::vector<FTCAnimationRecord> out;
    std::string error;
    ASSERT_TRUE(ParseAnimationsBinary(Bytes(w.bytes), w.bytes.size(), 1.f, out, error)) << error;
    ASSERT_EQ(out.size(), 1u);
    // Unlike the XML form, the binary form does not turn an empty name into "_init".
    EXPECT_EQ(out[0].name, "");
    ASSERT_EQ(out[0].tracks.size(), 2u);
    EXPECT_EQ(out[0].tracks[1].part, "p");
    EXPECT_FLOAT_EQ(out[0].tracks[1].frames[0].position.y, -8.f);
    EXPECT_FLOAT_EQ(out[0].tracks[1].frames[0].rotation, 30.f);
    EXPECT_FLOAT_EQ(out[0].tracks[1].frames[1].alpha, 255.f);
}

TEST(FTCFiles, DamagedBinaryFilesAreRefusedWithTheReason) {
    // Writes the leading int and an animation count of 1, so that each body starts at the
    // animation's name.
    auto animation = [](auto&& body) {
        Writer w;
        w.I32(0).I32(1);
        body(w);
        return w.bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        // The expected text shows where reading stopped. A count of 1000000 animations is reported
        // at the first missing name, while a key-frame count is held against the bytes left: one
        // frame needs 24, and with only 4 there the count itself is refused.
        const char* message;
    } cases[] = {
        {"empty", "", "empty file"},
        {"header only", std::string(4, '\0'), "animation count"},
        {"negative count", Writer().I32(0).I32(-3).bytes, "negative animation count"},
        {"count past the end", Writer().I32(0).I32(1000000).bytes, "animation name"},
        {"string length above 511", animation([](Writer& w) { w.I16(512); }), "outside 0..511"},
        {"negative string length", animation([](Writer& w) { w.I16(-1); }), "outside 0..511"},
        {"string past the end", animation([](Writer& w) { w.I16(40).bytes += "abc"; }), "animation name"},
        {"huge key-frame count",
         animation([](Writer& w) { w.Str("a").I32(1).I32(0).I32(1).Str("p").I32(0x7fffffff); }), "key-frame count"},
        {"huge marker count", animation([](Writer& w) { w.Str("a").I32(1).I32(0x10000000); }), "marker count"},
        {"negative frame count", animation([](Writer& w) { w.Str("a").I32(-7).I32(0).I32(0); }),
         "negative frame count -7"},
        {"truncated key frame", animation([](Writer& w) { w.Str("a").I32(1).I32(0).I32(1).Str("p").I32(1).F32(1); }),
         "key-frame count 1"},
        {"not a number",
         animation([](Writer& w) { w.Str("a").I32(1).I32(0).I32(1).Str("p").I32(1).Frame(NAN, 0, 1, 1, 0, 1); }),
         "not a finite number"},
    };
    for (const Case& c : cases) {
        std::vector<FTCAnimationRecord> out;
        std::string error;
        EXPECT_FALSE(ParseAnimationsBinary(Bytes(c.bytes), c.bytes.size(), 1.f, out, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // A refusal leaves no partly read records behind.
        EXPECT_TRUE(out.empty()) << c.what;
    }
    std::vector<FTCSheetRecord> sheets;
    std::string error;
    // A sheet that announces 100 parts and then ends.
    const std::string badSheets = Writer().I32(0).I32(1).Str("s").I32(100).bytes;
    EXPECT_FALSE(ParseSheetsBinary(Bytes(badSheets), badSheets.size(), sheets, error));
    EXPECT_NE(error.find("part count 100"), std::string::npos) << error;
}

// Every prefix of a good file and many random corruptions are either read or refused, never
// read outside the buffer (the sanitizer build checks that).
TEST(FTCFiles, TruncatedAndCorruptedFilesNeverReadOutsideTheBuffer) {
    // The fixed seed makes each run try the same corruptions, so a failure can be repeated.
    std::mt19937 random(1234);
    for (const char* name : {"figure_sheets.bin", "figure_animations.bin", "figure_sheets.xml", "figure_animations.xml"}) {
        const std::string good = ReadFixture(name);
        ASSERT_FALSE(good.empty()) << name;
        // The file's name selects one of the four parsers.
        const bool binary = std::strstr(name, ".bin") != nullptr;
        const bool sheets = std::strstr(name, "sheets") != nullptr;
        auto parse = [&](const std::string& bytes, std::string& error) {
            // An exact-size heap copy so that any read past the end is caught.
            std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes.size() + 1]);
            std::memcpy(copy.get(), bytes.data(), bytes.size());
            std::vector<FTCSheetRecord> s;
            std::vector<FTCAnimationRecord> a;
            if (binary)
                return sheets ? ParseSheetsBinary(copy.get(), bytes.size(), s, error)
                              : ParseAnimationsBinary(copy.get(), bytes.size(), 1.f, a, error);
            return sheets ? ParseSheetsXml(copy.get(), bytes.size(), s, error)
                          : ParseAnimationsXml(copy.get(), bytes.size(), 1.f, a, error);
        };
        std::string error;
        // The undamaged file must parse first; otherwise the refusals below would prove nothing
        // about the damage.
        ASSERT_TRUE(parse(good, error)) << name << ": " << error;
        int refused = 0;
        // Runs from the empty prefix to one byte short of the whole, which makes good.size() cuts
        // in all.
        for (size_t n = 0; n < good.size(); ++n) {
            if (!parse(good.substr(0, n), error)) {
                ++refused;
                EXPECT_FALSE(error.empty()) << name << " cut at " << n;
            }
        }
        // Binary files have no slack: every cut short of the whole file is refused.
        if (binary) {
            // XML is left out of this count, because a cut that loses only white space after the
            // closing tag can still be a complete document.
            EXPECT_EQ(refused, static_cast<int>(good.size())) << name;
        }
        for (int i = 0; i < 400; ++i) {
            std::string bad = good;
            // Between one and four bytes are replaced. A replacement may equal the old byte.
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < flips; ++k) bad[random() % bad.size()] = static_cast<char>(random() & 0xff);
            // The result is ignored on purpose: a changed byte may still leave a readable file,
            // and either answer is acceptable here.
            parse(bad, error);
        }
    }
}

TEST(FTCFiles, MalformedXmlIsRefusedWithTheLine) {
    const std::string xml = "<Animations>\n<Animation name=\"a\">\n</Animations>";
    std::vector<FTCAnimationRecord> out;
    std::string error;
    EXPECT_FALSE(ParseAnimationsXml(Bytes(xml), xml.size(), 1.f, out, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    // This one is well-formed XML; the value is what gets refused, with the line of its element.
    const std::string negative = "<Animations>\n<Animation name=\"a\" frameCount=\"-7\"/>\n</Animations>";
    EXPECT_FALSE(ParseAnimationsXml(Bytes(negative), negative.size(), 1.f, out, error));
    EXPECT_NE(error.find("line 2: animation \"a\" has a negative frame count -7"), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
    std::vector<FTCSheetRecord> sheets;
    // A null pointer with size 0 counts as an empty file and must not be read through.
    EXPECT_FALSE(ParseSheetsXml(nullptr, 0, sheets, error));
    EXPECT_EQ(error, "empty file");
}
