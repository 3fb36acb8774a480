#pragma once
// The parsed "props" text of a level object: "key:value" pieces separated by ";".
#include <functional>
#include <map>
#include <string>

namespace game {

class PropertyMap {
public:
    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    // The value under the key, or the default.
    std::string Get(const std::string& key, const std::string& defaultValue) const;
    void Set(const std::string& key, const std::string& value) { m_values[key] = value; }
    bool Empty() const { return m_values.empty(); }
    size_t Size() const { return m_values.size(); }
    const std::map<std::string, std::string>& Values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};

namespace PropertyParser {
using Transform = std::function<std::string(const std::string&)>;
// Cuts the text at ";" and each piece at ":": one part stores the key with an empty value, two
// parts key and value, other counts are skipped; a repeated key replaces the earlier value.
void Parse(PropertyMap& map, const std::string& text, const Transform& key = {}, const Transform& value = {});
}  // namespace PropertyParser

}  // namespace game
