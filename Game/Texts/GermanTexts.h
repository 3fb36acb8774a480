#pragma once
// German interface texts (informal address, du).
#include "Game/Texts/TextBase.h"

namespace game {

class GermanTexts final : public TextBase {
public:
    GermanTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
