#pragma once
// European Portuguese interface texts (informal address, tu).
#include "Game/Texts/TextBase.h"

namespace game {

class PortugueseTexts final : public TextBase {
public:
    PortugueseTexts();
    // Registers the table with TextFactory; run once from the unit's static initialisation.
    static bool Register();
};

}  // namespace game
