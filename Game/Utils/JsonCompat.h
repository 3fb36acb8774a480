#pragma once
// The few JSON conversions whose rules the save files and cloud documents were written for, in one
// place: the JSON library we link converts more freely (numbers to text) or more strictly (text to
// bool) than those rules. Every reader of collections and documents goes through these.
#include <stdexcept>
#include <string>

#include <json/json.h>

namespace game::json {

// Text of a string; "" for null; "true"/"false" for a boolean. A number, array or object throws
// std::runtime_error("Type is not convertible to string").
std::string AsText(const Json::Value& value);

// null false; booleans as they are; numbers when not zero; strings, arrays and objects when not
// empty (so the text "false" is true).
bool AsBool(const Json::Value& value);

// The member `name` of an object, null when absent or when `value` is null. Any other type throws
// std::runtime_error("Value is not an object"). Never creates members.
const Json::Value& Member(const Json::Value& value, const char* name);

// Parses a whole text (comments allowed); an empty text fails.
bool Parse(const std::string& text, Json::Value& out);

// One-line text followed by a newline.
std::string WriteCompact(const Json::Value& value);

}  // namespace game::json
