#pragma once
// Czech interface texts.
#include "Game/Texts/TextBase.h"

namespace game {

class CzechTexts final : public TextBase {
public:
    CzechTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
