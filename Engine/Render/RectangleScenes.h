#pragma once
// Mesa's software rasteriser fills a 64x64 tile through its 8-bit path only when every primitive
// in the tile is an upright rectangle; one turned quad or cut triangle sends the whole tile, with
// every layer under and over it, down the general path (about four times the cost). A tile is
// judged in each scene, and a flush ends a scene: the quads that are not rectangles are drawn in a
// scene of their own, so that their tiles hold only them there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Geometry/ccTypes.h"

namespace engine {

// The quad (corners bl, br, tl, tr; triangles (bl, br, tl) and (tl, br, tr)) reaches the rasteriser
// as one rectangle: both triangles turn the same way, its sides lie on the screen's axes, and its
// colours and texture coordinates vary in a plane. A quad of no area at all draws nothing and
// counts as one.
bool DrawsAsRectangle(const ccV3F_C4B_T2F_Quad& quad);

// An order of quads in three groups that draws the same picture: rectangles, then the quads that
// are not rectangles with those that must stay between them (a rectangle over one and under
// another, through the quads whose bounds touch), then the other rectangles. Quads whose bounds
// touch keep their order.
struct SceneGroups {
    std::size_t before = 0;  // quads in the first group
    std::size_t own = 0;     // in the second: drawn in a scene of their own
};
// `order` gets the quads' indices in the new order.
SceneGroups GroupForScenes(const ccV3F_C4B_T2F* vertices, std::size_t count, std::vector<uint32_t>& order);

}  // namespace engine
