/*
 * Builds autoreleased text objects from strings, printf formats or raw bytes, and parses the text
 * anew at each numeric or boolean query.
 */
#include "Engine/Base/CCString.h"

#include <cstdarg>
#include <cstdlib>
#include <vector>

namespace engine {

CCString* CCString::create(const std::string& text) {
    auto* s = new CCString(text);
    s->autorelease();
    return s;
}

CCString* CCString::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf consumes its va_list, so the measuring pass gets a copy and args stays fresh for
    // the writing pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // Zero (an empty result) and a negative count (a format error) both leave the text empty.
    if (needed > 0) {
        // Room for the terminator: "abc" measures 3, takes a 4-byte buffer, and 3 characters are
        // assigned.
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);
    return create(text);
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length) {
    return create(std::string(reinterpret_cast<const char*>(data), length));
}

bool CCString::isEqual(const CCObject* other) const {
    // Null or an object of another class fails the cast and compares unequal.
    auto* s = dynamic_cast<const CCString*>(other);
    return s && s->m_sString == m_sString;
}

int CCString::intValue() const { return std::atoi(m_sString.c_str()); }
unsigned int CCString::uintValue() const { return static_cast<unsigned int>(std::strtoul(m_sString.c_str(), nullptr, 10)); }
float CCString::floatValue() const { return static_cast<float>(std::atof(m_sString.c_str())); }
double CCString::doubleValue() const { return std::atof(m_sString.c_str()); }

bool CCString::boolValue() const {
    // The match is exact, so "False" and "0.0" are true.
    return !(m_sString.empty() || m_sString == "0" || m_sString == "false");
}

}  // namespace engine
