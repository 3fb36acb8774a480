#include "Game/Texts/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value) {
    if (placeholder.empty()) return text;
    std::size_t at = text.find(placeholder);
    while (at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        at = text.find(placeholder, at + value.size());
    }
    return text;
}

std::string FillFirstArgument(std::string text, std::string_view argument) {
    if (argument.empty()) return text;
    std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

std::string WholeNumberText(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value));
    return buffer[0] == '-' && buffer[1] == '0' && buffer[2] == '\0' ? "0" : buffer;
}

std::string DistanceText(double metres) { return WholeNumberText(metres) + " m"; }

}  // namespace game
