#pragma once
// What every zone's level sets up alike: its sprite sheet in texture group 2.
#include <string>

namespace game {

class LevelBase;

constexpr int kZoneTextureGroup = 2;

void SetUpZoneLevel(LevelBase& level, const std::string& sheet);

}  // namespace game
