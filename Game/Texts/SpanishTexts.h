#pragma once
// Spanish interface texts (informal address, tú).
#include "Game/Texts/TextBase.h"

namespace game {

class SpanishTexts final : public TextBase {
public:
    SpanishTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
