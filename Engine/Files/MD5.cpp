/*
 * Computes the digest incrementally: Update cuts incoming bytes into 64-byte blocks, Transform
 * folds each full block into m_state, and m_buffer keeps the unfinished tail between calls.
 * Finalize sends padding and the message length through the same Update path, then writes the
 * state out as m_digest and sets m_finalized, which HexDigest checks. Bytes must arrive in message
 * order, but how they are split over calls makes no difference.
 */
#include "Engine/Files/MD5.h"

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie in 1..31, since shifting a 32-bit value by 32 is undefined; kShift holds only amounts
// from 4 to 23.
inline uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void EncodeLittleEndian(unsigned char* out, const uint32_t* words, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        out[i * 4 + 0] = static_cast<unsigned char>(words[i] & 0xff);
        out[i * 4 + 1] = static_cast<unsigned char>((words[i] >> 8) & 0xff);
        out[i * 4 + 2] = static_cast<unsigned char>((words[i] >> 16) & 0xff);
        out[i * 4 + 3] = static_cast<unsigned char>((words[i] >> 24) & 0xff);
    }
}

}  // namespace

MD5::MD5() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void MD5::Transform(const unsigned char block[64]) {
    uint32_t x[16];
    // Assembling each word byte by byte gives the same little-endian value on any host and asks no
    // alignment of block.
    for (int i = 0; i < 16; ++i) {
        x[i] = static_cast<uint32_t>(block[i * 4]) | (static_cast<uint32_t>(block[i * 4 + 1]) << 8) |
               (static_cast<uint32_t>(block[i * 4 + 2]) << 16) | (static_cast<uint32_t>(block[i * 4 + 3]) << 24);
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = b + RotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::Update(const unsigned char* bytes, uint32_t length) {
    uint32_t fill = (m_count[0] / 8) % 64;
    const uint32_t bits = length << 3;
    // The two words form one 64-bit count: a sum smaller than its addend means the low word
    // wrapped, and length >> 29 recovers the three bits that the shift by 3 pushed out.
    m_count[0] += bits;
    if (m_count[0] < bits) ++m_count[1];
    m_count[1] += length >> 29;

    const uint32_t room = 64 - fill;
    uint32_t consumed = 0;
    // With 50 bytes buffered and 100 arriving, 14 complete the buffer, one block is read straight
    // from the input at offset 14, and the last 22 are stored at the start of the buffer.
    if (length >= room) {
        std::memcpy(&m_buffer[fill], bytes, room);
        Transform(m_buffer);
        for (consumed = room; consumed + 63 < length; consumed += 64) Transform(&bytes[consumed]);
        fill = 0;
    }
    if (length > consumed) std::memcpy(&m_buffer[fill], &bytes[consumed], length - consumed);
}

void MD5::Update(const char* bytes, uint32_t length) {
    Update(reinterpret_cast<const unsigned char*>(bytes), length);
}

MD5& MD5::Finalize() {
    if (m_finalized) return *this;
    static const unsigned char kPadding[64] = {0x80};
    unsigned char lengthBytes[8];
    // The length is saved before padding, because Update counts the padding bytes too.
    EncodeLittleEndian(lengthBytes, m_count, 2);
    const uint32_t fill = (m_count[0] / 8) % 64;
    // Pads to 56 bytes modulo 64 so that the 8 length bytes end a block: 3 buffered bytes take 53,
    // while 60 take 60 and run into a further block. The amount stays within 1..64, the size of
    // kPadding.
    Update(kPadding, fill < 56 ? 56 - fill : 120 - fill);
    Update(lengthBytes, 8);
    EncodeLittleEndian(m_digest, m_state, 4);
    std::memset(m_buffer, 0, sizeof m_buffer);
    m_count[0] = m_count[1] = 0;
    m_finalized = true;
    return *this;
}

std::string MD5::HexDigest() const {
    if (!m_finalized) return "";
    // Each snprintf writes two digits and a terminator that the next one overwrites; the last
    // terminator needs the 33rd char.
    char text[33];
    for (int i = 0; i < 16; ++i) std::snprintf(&text[i * 2], 3, "%02x", m_digest[i]);
    return std::string(text, 32);
}

}  // namespace engine
