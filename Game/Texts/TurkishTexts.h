#pragma once
// Turkish interface texts.
#include "Game/Texts/TextBase.h"

namespace game {

class TurkishTexts final : public TextBase {
public:
    TurkishTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
