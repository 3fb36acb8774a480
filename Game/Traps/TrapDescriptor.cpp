/*
 * Works out a trap's numbers from its level, growing linearly within bounds.
 */
#include "Game/Traps/TrapDescriptor.h"

#include <algorithm>

namespace game {

float TrapParameter::ValueAt(int level) const {
    const float value = base + perLevel * static_cast<float>(level);
    // The minimum is applied last, so it wins if the bounds cross.
    return std::max(minimum, std::min(maximum, value));
}

const TrapParameter& TrapDescriptor::GetParameter(int key) const {
    auto it = m_parameters.find(key);
    if (it == m_parameters.end()) throw "Cannot find element in property container.";
    return it->second;
}

int TrapDescriptor::DamageAt(int level) const {
    float d = damageBase + damagePerLevel * static_cast<float>(level);
    // The negated test also turns a NaN into damageMin. 25 + 5 × 6 = 55 is cut to a maximum of 50.
    if (!(d > damageMin)) d = damageMin;
    if (!(d < damageMax)) d = damageMax;
    return static_cast<int>(d);
}

}  // namespace game
