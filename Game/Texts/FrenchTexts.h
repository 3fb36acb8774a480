#pragma once
// French interface texts (formal address, vous).
#include "Game/Texts/TextBase.h"

namespace game {

class FrenchTexts final : public TextBase {
public:
    FrenchTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
