#pragma once
// The bear trap (kind 6, "beartrap", "ground"): open jaws that snap shut on the first living
// character to step in while armed and bite it once on frame 2.
#include "Game/Traps/SpringTrap.h"

namespace game {

class BearTrap : public SpringTrap {
public:
    static constexpr int kKind = KindBearTrap;
    static constexpr const char* kFigure = "bear_trap";  // cache key and files
    BearTrap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context);
    static bool Register();
};

}  // namespace game
