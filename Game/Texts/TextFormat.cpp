/*
 * Fills one placeholder in a single pass: "{0}/{0}" with "5" gives "5/{0}".
 */
#include "Game/Texts/TextFormat.h"

namespace game {

std::string FillFirstArgument(std::string text, std::string_view argument) {
    if (argument.empty()) return text;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

}  // namespace game
