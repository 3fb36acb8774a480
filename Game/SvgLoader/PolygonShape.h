#pragma once
// Polygon outlines as the game's data gives them. Box2D 2.4's b2PolygonShape::Set builds a convex
// hull (reordering the vertices) and asserts on degenerate input; the game's outlines are meant to
// be used in the order written.
#include <box2d/box2d.h>

namespace game::Phx {

// Fills `shape` from 3 to 8 points (metres). A convex counter-clockwise outline is kept as given,
// vertex order included. Another outline of 3 to 8 points that still spans an area is replaced by
// its convex hull and reported. Fewer than 3 points, more than 8, non-finite or degenerate
// outlines leave the shape unchanged and give false.
bool SetPolygon(b2PolygonShape& shape, const b2Vec2* points, int count);

// True for 3 to 8 finite points of a convex, counter-clockwise outline that spans an area: the
// outlines SetPolygon takes as they are.
bool IsConvexOutline(const b2Vec2* points, int count);

}  // namespace game::Phx
