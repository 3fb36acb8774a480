/*
 * Formats through a stream pinned to the classic locale, so the decimal separator stays a dot
 * whatever the global locale.
 */
#include "Game/Utils/FloatText.h"

#include <locale>
#include <sstream>

namespace game::StringUtils {

std::string FloatToText(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

}  // namespace game::StringUtils
