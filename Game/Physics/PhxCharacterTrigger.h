#pragma once
// A static sensor that reacts to the hero, and to enemies when asked: level triggers, trap
// triggers, attack zones.
#include "Game/Physics/BodyDesc.h"

namespace game {

class PhxCharacterTrigger : public BodyDesc {
public:
    // A box (half size and centre in metres).
    PhxCharacterTrigger(const b2Vec2& halfSize, const b2Vec2& centre, bool enemiesToo);
    // An SVG outline centred on the origin element's position.
    PhxCharacterTrigger(const XmlElement* outline, const XmlElement* origin, bool enemiesToo);
    // A circle at the body origin.
    PhxCharacterTrigger(float radius, bool enemiesToo);

private:
    void Setup(bool enemiesToo);
};

}  // namespace game
