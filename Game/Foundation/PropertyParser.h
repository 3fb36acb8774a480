#pragma once
// The "props" text of a level object: key:value pieces separated by ";". A piece without ":" sets
// its key to the empty value; a piece with two or more ":" is ignored; later pieces replace earlier
// ones; nothing is trimmed. Traps, obstacles and decorations read their options from it.
#include <functional>
#include <map>
#include <string>

namespace game {

using PropertyMap = std::map<std::string, std::string>;

namespace PropertyParser {

using Transform = std::function<std::string(const std::string&)>;

// Adds the pieces of `text` to `map` (not cleared first), each key and value through its transform.
void Parse(PropertyMap& map, const std::string& text, const Transform& key = nullptr, const Transform& value = nullptr);

}  // namespace PropertyParser

namespace Properties {

// The value under the key (possibly empty), or the default when the key is absent.
std::string Get(const PropertyMap& map, const std::string& key, std::string defaultText);

}  // namespace Properties

}  // namespace game
