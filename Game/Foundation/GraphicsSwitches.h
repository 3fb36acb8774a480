#pragma once
// Switches of the costlier graphics effects by id, set once at start-up from the device class.
// An id that is not in the table counts as on.
#include <map>

namespace game {

class GraphicsSwitches {
public:
    static std::map<int, bool>& Instance();
    static bool IsOn(int id);
};

}  // namespace game
