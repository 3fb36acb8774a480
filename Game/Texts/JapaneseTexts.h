#pragma once
// Japanese interface texts.
#include "Game/Texts/TextBase.h"

namespace game {

class JapaneseTexts final : public TextBase {
public:
    JapaneseTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
