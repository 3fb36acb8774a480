/*
 * Checks the MD5 class against published digests and against itself, since a message must give the
 * same hex text however it is cut into Update calls. One table of messages drives the first two
 * tests, and DigestWhole gives the one-call result that the length test takes as its reference.
 * The last test covers what an object reports before and after Finalize.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Files/MD5.h"

using engine::MD5;

namespace {
struct Vector {
    const char* message;
    const char* digest;
};
// The test suite of RFC 1321, appendix A.5.
const Vector kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string DigestWhole(const std::string& message) {
    MD5 md5;
    md5.Update(message.data(), static_cast<uint32_t>(message.size()));
    return md5.Finalize().HexDigest();
}
}  // namespace

TEST(MD5, ReproducesTheRfcSuiteFedWhole) {
    for (const Vector& v : kRfcSuite) EXPECT_EQ(DigestWhole(v.message), v.digest) << '"' << v.message << '"';
    // An object that never saw Update must agree with the table's empty message, which goes
    // through an Update of length zero.
    MD5 empty;
    EXPECT_EQ(empty.Finalize().HexDigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5, EverySplitGivesTheSameDigest) {
    for (const Vector& v : kRfcSuite) {
        const std::string m = v.message;
        // Two pieces at every split point.
        for (size_t cut = 0; cut <= m.size(); ++cut) {
            // Finalize fixes the digest, so a fresh object is needed for each cut. Cuts at 0 and
            // at m.size() make one piece empty.
            MD5 md5;
            md5.Update(m.data(), static_cast<uint32_t>(cut));
            md5.Update(reinterpret_cast<const unsigned char*>(m.data()) + cut, static_cast<uint32_t>(m.size() - cut));
            ASSERT_EQ(md5.Finalize().HexDigest(), v.digest) << m << " cut at " << cut;
        }
        // Three pieces at every pair of split points.
        for (size_t a = 0; a <= m.size(); ++a) {
            // Starting b at a lets the middle piece be empty too. The 80-byte message gives 81 *
            // 82 / 2 = 3321 pairs.
            for (size_t b = a; b <= m.size(); ++b) {
                MD5 md5;
                md5.Update(m.data(), static_cast<uint32_t>(a));
                md5.Update(m.data() + a, static_cast<uint32_t>(b - a));
                md5.Update(m.data() + b, static_cast<uint32_t>(m.size() - b));
                ASSERT_EQ(md5.Finalize().HexDigest(), v.digest) << m << " cut at " << a << " and " << b;
            }
        }
        // Single bytes.
        MD5 bytes;
        for (char c : m) bytes.Update(&c, 1);
        ASSERT_EQ(bytes.Finalize().HexDigest(), v.digest) << m;
    }
}

TEST(MD5, LengthsAroundThePaddingBoundary) {
    // Fed whole, in single bytes and in 64-byte-aligned pieces, each length agrees; the digest of
    // 1000 bytes of 'a' anchors the long case (several blocks in one piece).
    for (size_t n : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        // Padding adds one marker byte and an 8-byte length, so 55 bytes still fill one 64-byte
        // block (55 + 1 + 8) while 56 need a second. 119 and 120 are the same edge one block
        // later.
        const std::string m(n, 'a');
        const std::string whole = DigestWhole(m);
        ASSERT_EQ(whole.size(), 32u);
        MD5 bytes;
        for (char c : m) bytes.Update(&c, 1);
        EXPECT_EQ(bytes.Finalize().HexDigest(), whole) << n;
        MD5 blocks;
        // The last piece takes what is left: 65 bytes go in as 64 and 1.
        for (size_t at = 0; at < n; at += 64) blocks.Update(m.data() + at, static_cast<uint32_t>(std::min<size_t>(64, n - at)));
        EXPECT_EQ(blocks.Finalize().HexDigest(), whole) << n;
    }
    EXPECT_EQ(DigestWhole(std::string(1000, 'a')), "cabe45dcc9ae5b66ba86600cca6b8ba8");
    // 1000000 bytes are exactly 15625 blocks, so the padding falls in a block of its own.
    EXPECT_EQ(DigestWhole(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST(MD5, TextOnlyAfterTheFirstFinalize) {
    MD5 md5;
    md5.Update("abc", 3);
    EXPECT_EQ(md5.HexDigest(), "");
    const std::string first = md5.Finalize().HexDigest();
    EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");
    // Input after Finalize is ignored, and a second Finalize repeats the digest instead of padding
    // again.
    md5.Update("more", 4);
    EXPECT_EQ(md5.Finalize().HexDigest(), first);
    md5.Update(static_cast<const char*>(nullptr), 0);
    EXPECT_EQ(md5.HexDigest(), first);
}
