#pragma once
// Italian interface texts (informal address, tu).
#include "Game/Texts/TextBase.h"

namespace game {

class ItalianTexts final : public TextBase {
public:
    ItalianTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
