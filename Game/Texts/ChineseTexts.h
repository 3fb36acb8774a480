#pragma once
// Chinese interface texts.
#include "Game/Texts/TextBase.h"

namespace game {

class ChineseTexts final : public TextBase {
public:
    ChineseTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
