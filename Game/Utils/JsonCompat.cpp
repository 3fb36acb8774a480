/*
 * Applies fixed conversion rules on top of JsonCpp by switching on the stored type instead of
 * asking the library to convert. Null passes through quietly: Member gives the shared null for an
 * absent key, which AsText and AsBool turn into an empty text or false, so lookups can be chained.
 * A type that does not fit throws from AsText and Member, while Parse reports bad text by its
 * result.
 */
#include "Game/Utils/JsonCompat.h"

#include <exception>

namespace game::json {

std::string AsText(const Json::Value& value) {
    switch (value.type()) {
    case Json::nullValue: return std::string();
    case Json::stringValue: return value.asString();
    case Json::booleanValue: return value.asBool() ? "true" : "false";
    default: throw std::runtime_error("Type is not convertible to string");
    }
}

bool AsBool(const Json::Value& value) {
    switch (value.type()) {
    case Json::nullValue: return false;
    case Json::booleanValue: return value.asBool();
    case Json::intValue: return value.asLargestInt() != 0;
    case Json::uintValue: return value.asLargestUInt() != 0;
    case Json::realValue: return value.asDouble() != 0.0;
    case Json::stringValue: return !value.asString().empty();
    case Json::arrayValue:
    case Json::objectValue: return value.size() != 0;
    }
    return false;
}

const Json::Value& Member(const Json::Value& value, const char* name) {
    if (value.isNull()) return Json::Value::nullSingleton();
    if (!value.isObject()) throw std::runtime_error("Value is not an object");
    const Json::Value* found = value.find(name, name + std::char_traits<char>::length(name));
    // The reference points into `value` when the member exists, so it must not outlive that value
    // or the member's removal.
    return found ? *found : Json::Value::nullSingleton();
}

bool Parse(const std::string& text, Json::Value& out) {
    Json::Reader reader;
    // The reader throws instead of failing on text nested deeper than its limit: a saved file or
    // another device's document like that fails to parse, as any bad text does.
    try {
        return reader.parse(text, out, false);
    } catch (const std::exception&) {
        // Drops whatever was filled in before the throw, so the caller sees null.
        out = Json::Value();
        return false;
    }
}

std::string WriteCompact(const Json::Value& value) {
    Json::FastWriter writer;
    return writer.write(value);
}

}  // namespace game::json
