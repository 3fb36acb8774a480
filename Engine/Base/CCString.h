#pragma once
// An immutable-looking text value object (plists produce these for every scalar).
#include <string>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const char* text) : m_sString(text ? text : "") {}
    explicit CCString(std::string text) : m_sString(std::move(text)) {}

    static CCString* create(const std::string& text);
    static CCString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static CCString* createWithData(const unsigned char* data, unsigned long length);

    const char* getCString() const { return m_sString.c_str(); }
    const std::string& str() const { return m_sString; }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.size()); }
    int compare(const char* other) const { return m_sString.compare(other ? other : ""); }
    bool isEqual(const CCObject* other) const;

    // Leading number as in atoi/atof; 0 when there is none.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false"; true otherwise.
    bool boolValue() const;

    std::string m_sString;
};

}  // namespace engine
