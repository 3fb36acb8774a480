/*
 * Holds the byte-level integer and text encodings that the typed entries build on. Readers check
 * the remaining length first and move the offset only on success.
 */
#include "Game/Settings/PersistentData.h"

namespace game {

// Lowest byte first on any host: 258 is written as 02 01 00 00.
void PersistentData::WriteInt32(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xffu));
}

bool PersistentData::ReadInt32(std::string_view buffer, int32_t& offset, int32_t& value) {
    if (!persistence::HasBytes(buffer, offset, 4)) return false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Without the step through unsigned char, a byte of 0x80 or more could sign-extend and set
        // the higher bits.
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[static_cast<size_t>(offset) + i])) << (8 * i);
    }
    value = static_cast<int32_t>(bits);
    offset += 4;
    return true;
}

void PersistentData::WriteString(std::string& out, const std::string& text) {
    WriteInt32(out, static_cast<int32_t>(text.size()));
    out.append(text);
    out.push_back('\0');
}

bool PersistentData::ReadString(std::string_view buffer, int32_t& offset, std::string& text) {
    // Reads through a copy, so a text that is cut short leaves the caller's offset before the
    // length.
    int32_t at = offset;
    int32_t length = 0;
    if (!ReadInt32(buffer, at, length)) return false;
    if (length < 0) {
        text.clear();
        offset = at;
        return true;
    }
    // Widened to 64 bits, so adding the zero byte to the largest length cannot overflow.
    if (!persistence::HasBytes(buffer, at, static_cast<int64_t>(length) + 1)) return false;
    // Taken up to the first zero byte, not by the count: the count only moves the offset.
    const std::string_view rest = buffer.substr(static_cast<size_t>(at));
    const size_t zero = rest.find('\0');
    text.assign(rest.substr(0, zero == std::string_view::npos ? rest.size() : zero));
    offset = at + length + 1;
    return true;
}

}  // namespace game
