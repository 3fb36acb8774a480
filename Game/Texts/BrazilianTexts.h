#pragma once
// Brazilian Portuguese interface texts (você with third-person verbs).
#include "Game/Texts/TextBase.h"

namespace game {

class BrazilianTexts final : public TextBase {
public:
    BrazilianTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
