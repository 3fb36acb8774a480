#pragma once
// English interface texts; also the reference table for language-independent keys.
#include "Game/Texts/TextBase.h"

namespace game {

class EnglishTexts final : public TextBase {
public:
    EnglishTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
