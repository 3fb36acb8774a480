#pragma once
// A trap's solid or moving body (smasher, saw, rotating blades, rolling stone): it never sleeps.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxTrapBody : public BodyDesc {
public:
    // An SVG outline centred on the origin element's position.
    PhxTrapBody(b2BodyType type, const XmlElement* outline, const XmlElement* origin, uint16_t mask,
                float gravityScale);
    // A box at the body origin (metres).
    PhxTrapBody(b2BodyType type, const b2Vec2& halfSize, uint16_t mask, float gravityScale);
    // A circle at the body origin (metres).
    PhxTrapBody(b2BodyType type, float radius, uint16_t mask, float gravityScale);

private:
    void Setup(b2BodyType type, uint16_t mask, float gravityScale);
};

}  // namespace game
