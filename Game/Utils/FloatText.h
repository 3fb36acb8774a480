#pragma once
// Text of a float as a default-formatted output stream writes it: six significant digits, in
// fixed or exponent form as the stream chooses (12.345678 -> "12.3457", 1234567 -> "1.23457e+06").
#include <string>

namespace game::StringUtils {
std::string FloatToText(float value);
}  // namespace game::StringUtils
