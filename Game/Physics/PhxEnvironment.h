#pragma once
// Static ground: segment collision outlines, obstacle blocks, platforms and the boundary bodies.
#include <vector>

#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxEnvironment : public BodyDesc {
public:
    // A polygon of 3 to 8 convex counter-clockwise points (metres).
    explicit PhxEnvironment(const std::vector<b2Vec2>& points);
    // A box of the half size centred at (centreX, centreY) (metres); the body's position is the
    // centre.
    PhxEnvironment(float halfWidth, float halfHeight, float centreX, float centreY);

private:
    void SetGroundFixture();
};

}  // namespace game
