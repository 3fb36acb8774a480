/*
 * Fills a plain string map from props text and reads single options back out of it.
 */
#include "Game/Foundation/PropertyParser.h"

#include <vector>

#include "Game/Foundation/StringUtils.h"

namespace game {

void PropertyParser::Parse(PropertyMap& map, const std::string& text, const Transform& key, const Transform& value) {
    auto apply = [](const Transform& transform, const std::string& s) { return transform ? transform(s) : s; };
    for (const std::string& piece : StringUtils::Split(text, ";")) {
        const std::vector<std::string> parts = StringUtils::Split(piece, ":");
        // Plain assignment lets a later piece win: "a:1;a:2" leaves "2", and also overwrites an
        // entry the map held before the call.
        if (parts.size() == 1)
            map[apply(key, parts[0])] = apply(value, "");
        else if (parts.size() == 2)
            map[apply(key, parts[0])] = apply(value, parts[1]);
    }
}

std::string Properties::Get(const PropertyMap& map, const std::string& key, std::string defaultText) {
    // Keys are matched as stored, that is, after any key transform given to Parse.
    auto it = map.find(key);
    return it != map.end() ? it->second : defaultText;
}

}  // namespace game
