#pragma once
// Dutch interface texts (informal address, je).
#include "Game/Texts/TextBase.h"

namespace game {

class DutchTexts final : public TextBase {
public:
    DutchTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
