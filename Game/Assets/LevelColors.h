#pragma once
// A running level's tint colours by index, read by the obstacles, traps and decorations.
#include <map>

#include "Engine/engine.h"

namespace game {

using LevelColorTable = std::map<int, engine::ccColor3B>;

namespace LevelColors {
// The colour under the index, or the default packed as 0x00BBGGRR (white is 0xffffff).
engine::ccColor3B Get(const LevelColorTable& table, int index, unsigned defaultColor);
}  // namespace LevelColors

}  // namespace game
