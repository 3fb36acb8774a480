#pragma once
#include "Game/Foundation/GameEnums.h"

namespace game {

// The zone survival starts in (after the tutorial, and before any zone is reached) and the one a
// level of an unknown zone is played in; the zone table lists it first.
constexpr LevelType kFirstZone = LevelCity;

}  // namespace game
