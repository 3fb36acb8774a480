#pragma once
// The shared constants of the design space and the physics scale: 480 x 320 design points
// span 15 x 10 metres, so one metre is 32 design points on both axes.
#include "Engine/engine.h"

namespace game {

inline constexpr float DesignWidth = 480.0f;   // design points
inline constexpr float DesignHeight = 320.0f;  // design points
inline constexpr engine::CCSize DesignSize{DesignWidth, DesignHeight};
inline constexpr float PhysicsWorldWidth = 15.0f;   // metres across the design screen
inline constexpr float PhysicsWorldHeight = 10.0f;  // metres up the design screen
// The game controller's static boxes (half-extents in metres, as the box helpers take them).
inline constexpr float BottomBoundaryLength = 10000.0f;
inline constexpr float LeftBoundaryHeight = 2000.0f;

}  // namespace game
