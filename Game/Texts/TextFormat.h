#pragma once
// Filling the placeholders of a looked-up text ("{0}", "{value}", "{threshold_distance}" ...).
#include <string>
#include <string_view>

namespace game {

// Replaces every occurrence of `placeholder` (braces included) by `value`.
std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value);

// Replaces only the first "{0}" by `argument`; an empty argument leaves the text as it is.
std::string FillFirstArgument(std::string text, std::string_view argument);

// A number as the texts show it: the whole number, the fraction cut off.
std::string WholeNumberText(double value);
// A distance as the texts show it: the whole number of metres followed by " m".
std::string DistanceText(double metres);

}  // namespace game
