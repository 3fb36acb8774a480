#pragma once
// Russian interface texts.
#include "Game/Texts/TextBase.h"

namespace game {

class RussianTexts final : public TextBase {
public:
    RussianTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
