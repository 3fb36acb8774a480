/*
 * Turns props text into a PropertyMap and looks values up with a fallback.
 */
#include "Game/Foundation/PropertyMap.h"

#include <vector>

#include "Game/Foundation/StringUtils.h"

namespace game {

std::string PropertyMap::Get(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it != m_values.end() ? it->second : defaultValue;
}

void PropertyParser::Parse(PropertyMap& map, const std::string& text, const Transform& key, const Transform& value) {
    // Calling an empty std::function throws, so a transform left out passes the text through
    // unchanged.
    auto apply = [](const Transform& f, const std::string& s) { return f ? f(s) : s; };
    for (const std::string& piece : StringUtils::Split(text, ";")) {
        if (piece.empty()) continue;  // an empty text (or ";;") names no key
        const std::vector<std::string> parts = StringUtils::Split(piece, ":");
        // With "a:1;b;c:2:3", a gets "1", b gets an empty value that still goes through the value
        // transform, and c is not stored.
        if (parts.size() == 1)
            map.Set(apply(key, parts[0]), apply(value, ""));
        else if (parts.size() == 2)
            map.Set(apply(key, parts[0]), apply(value, parts[1]));
    }
}

}  // namespace game
