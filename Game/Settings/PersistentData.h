#pragma once
// One named, typed entry of a save file (Persister). An entry writes its value's bytes, reads
// them back and resets to the default it was registered with; the file carries no type tags, so
// only the registered entry knows how many bytes its value takes.
//
// Encodings (little-endian, no alignment):
//   text       int32 length n, the n bytes, one zero byte (4 + n + 1 bytes)
//   integer    4 bytes two's complement (32 bits whatever the host's long is)
//   flag       1 byte, 0 or 1 (reading uses the lowest bit only)
//   float      4 bytes IEEE 754 single precision
//   enum       the enumerator's value, 4 bytes
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class PersistentData {
public:
    explicit PersistentData(std::string name) : m_name(std::move(name)) {}
    virtual ~PersistentData() = default;
    PersistentData(const PersistentData&) = delete;
    PersistentData& operator=(const PersistentData&) = delete;

    // Appends the current value's encoding to `out`.
    virtual void Write(std::string& out) const = 0;
    // Decodes a value starting at `offset`, makes it the current value and moves `offset` past it.
    // A value that would run past the end of `buffer` is not read: false, value and offset unchanged.
    virtual bool Read(std::string_view buffer, int32_t& offset) = 0;
    // Back to the registration default.
    virtual void Reset() = 0;

    const std::string& GetName() const { return m_name; }

    static void WriteString(std::string& out, const std::string& text);
    // The text up to its first zero byte; the offset moves by the stored length + 1. A negative
    // length gives the empty text with the offset just after the length. False (nothing moved)
    // when the text would run past the end of the buffer.
    static bool ReadString(std::string_view buffer, int32_t& offset, std::string& text);

    static void WriteInt32(std::string& out, int32_t value);
    static bool ReadInt32(std::string_view buffer, int32_t& offset, int32_t& value);

private:
    std::string m_name;
};

namespace persistence {

inline bool HasBytes(std::string_view buffer, int32_t offset, int64_t count) {
    return offset >= 0 && count >= 0 && static_cast<int64_t>(offset) + count <= static_cast<int64_t>(buffer.size());
}

template <class T, class Enable = void>
struct Encoding;

template <>
struct Encoding<std::string> {
    static void Write(std::string& out, const std::string& v) { PersistentData::WriteString(out, v); }
    static bool Read(std::string_view b, int32_t& offset, std::string& v) { return PersistentData::ReadString(b, offset, v); }
};

template <>
struct Encoding<bool> {
    static void Write(std::string& out, bool v) { out.push_back(v ? '\1' : '\0'); }
    static bool Read(std::string_view b, int32_t& offset, bool& v) {
        if (!HasBytes(b, offset, 1)) return false;
        v = (static_cast<unsigned char>(b[static_cast<size_t>(offset)]) & 1u) != 0;
        offset += 1;
        return true;
    }
};

template <>
struct Encoding<float> {
    static void Write(std::string& out, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        PersistentData::WriteInt32(out, static_cast<int32_t>(bits));
    }
    static bool Read(std::string_view b, int32_t& offset, float& v) {
        int32_t bits;
        if (!PersistentData::ReadInt32(b, offset, bits)) return false;
        std::memcpy(&v, &bits, 4);
        return true;
    }
};

// Integers (int, long) and enumerations: four bytes.
template <class T>
struct Encoding<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    static void Write(std::string& out, T v) { PersistentData::WriteInt32(out, static_cast<int32_t>(v)); }
    static bool Read(std::string_view b, int32_t& offset, T& v) {
        int32_t raw;
        if (!PersistentData::ReadInt32(b, offset, raw)) return false;
        v = static_cast<T>(raw);
        return true;
    }
};

}  // namespace persistence

template <class T>
class ValueData : public PersistentData {
public:
    ValueData(std::string name, T defaultValue)
        : PersistentData(std::move(name)), m_value(defaultValue), m_default(std::move(defaultValue)) {}

    void Write(std::string& out) const override { persistence::Encoding<T>::Write(out, m_value); }
    bool Read(std::string_view buffer, int32_t& offset) override {
        return persistence::Encoding<T>::Read(buffer, offset, m_value);
    }
    void Reset() override { m_value = m_default; }

    const T& GetValue() const { return m_value; }
    void SetValue(const T& value) { m_value = value; }
    const T& GetDefault() const { return m_default; }

private:
    T m_value;
    T m_default;
};

}  // namespace game
