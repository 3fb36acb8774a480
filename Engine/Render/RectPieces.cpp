/*
 * Cuts a rectangle into bands below and above another, then side pieces limited to the rows both
 * share, so no corner is covered twice.
 */
#include "Engine/Render/RectPieces.h"

#include <algorithm>

namespace engine {

std::size_t RimsAround(const RectPiece& p, const RectPiece& o, RectPiece rims[kMostRims]) {
    const float y0 = std::max(p.y0, o.y0), y1 = std::min(p.y1, o.y1);
    std::size_t n = 0;
    if (o.y0 > p.y0) rims[n++] = {p.x0, p.y0, p.x1, o.y0};
    if (o.y1 < p.y1) rims[n++] = {p.x0, o.y1, p.x1, p.y1};
    if (o.x0 > p.x0) rims[n++] = {p.x0, y0, o.x0, y1};
    if (o.x1 < p.x1) rims[n++] = {o.x1, y0, p.x1, y1};
    return n;
}

}  // namespace engine
