/*
 * Keeps numbered on/off switches in one map made on first use; an unset number reads as on.
 */
#include "Game/Foundation/GraphicsSwitches.h"

namespace game {

std::map<int, bool>& GraphicsSwitches::Instance() {
    static std::map<int, bool> switches;
    return switches;
}

bool GraphicsSwitches::IsOn(int id) {
    const std::map<int, bool>& switches = Instance();
    auto it = switches.find(id);
    return it == switches.end() || it->second;
}

}  // namespace game
