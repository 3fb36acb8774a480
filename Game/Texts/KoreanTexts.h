#pragma once
// Korean interface texts.
#include "Game/Texts/TextBase.h"

namespace game {

class KoreanTexts final : public TextBase {
public:
    KoreanTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
