#pragma once
// The ground spears (kind 5, "groundspears", "ground"): pikes hidden in the ground that shoot up when
// the first living character steps on them and strike it once on frame 1, when armed.
#include "Game/Traps/SpringTrap.h"

namespace game {

class GroundSpears : public SpringTrap {
public:
    static constexpr int kKind = KindGroundSpears;
    static constexpr const char* kFigure = "pikes";  // cache key and files
    GroundSpears(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context);
    static bool Register();
};

}  // namespace game
