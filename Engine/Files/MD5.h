#pragma once
// The MD5 message digest (RFC 1321) of bytes fed in one or more pieces, as 32 lower-case
// hexadecimal characters. Used to check that a save file is the one the game wrote.
// Construct, Update as often as needed, Finalize once, then HexDigest.
#include <cstdint>
#include <string>

namespace engine {

class MD5 {
public:
    MD5();

    void Update(const unsigned char* bytes, uint32_t length);
    void Update(const char* bytes, uint32_t length);

    // Completes the digest (only the first call does anything) and returns the object itself.
    MD5& Finalize();

    // The digest as text after Finalize; the empty text before.
    std::string HexDigest() const;

private:
    void Transform(const unsigned char block[64]);

    bool m_finalized = false;
    unsigned char m_buffer[64] = {};
    uint32_t m_count[2] = {0, 0};  // message length in bits, low word first
    uint32_t m_state[4];
    unsigned char m_digest[16] = {};
};

}  // namespace engine
