#pragma once
// Filling the one argument of a label's text. Screens that fill named placeholders
// ("{value}", "{threshold}" ...) use StringUtils::ReplaceAll, which fills every occurrence.
#include <string>
#include <string_view>

namespace game {

// Replaces only the first "{0}" by `argument`; an empty argument leaves the text as it is.
std::string FillFirstArgument(std::string text, std::string_view argument);

}  // namespace game
