/*
 * Looks a tint up by index and otherwise unpacks the default from its low byte upwards, so that
 * 0x0000ff gives pure red.
 */
#include "Game/Assets/LevelColors.h"

namespace game {
namespace LevelColors {

engine::ccColor3B Get(const LevelColorTable& table, int index, unsigned defaultColor) {
    auto it = table.find(index);
    if (it != table.end()) return it->second;
    return engine::ccColor3B{static_cast<GLubyte>(defaultColor & 0xff), static_cast<GLubyte>((defaultColor >> 8) & 0xff),
                             static_cast<GLubyte>((defaultColor >> 16) & 0xff)};
}

}  // namespace LevelColors
}  // namespace game
