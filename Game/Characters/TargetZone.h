#pragma once
// A zone of a character that attackers aim at: the head, torso or legs, with the factor the blow's
// damage is multiplied by and the animation an attacker needs to strike it.
#include <string>

#include "Game/Characters/CharacterAnimation.h"

namespace game {

class FTCSprite;

enum TargetZoneKind : int {
    TargetZoneNone = 0,
    TargetZoneHead = 1,
    TargetZoneTorso = 2,
    TargetZoneLegs = 3,
};

struct TargetZone {
    int zone = TargetZoneNone;
    float damageFactor = 1.0f;
    CharacterAnimationId attackerAnimationId = AnimStand;
    std::string partName;
    FTCSprite* part = nullptr;  // the skeleton's part of that name, none when it has none; not owned

    // The zone of blows that aim nowhere in particular: zone 0, factor 1.0, animation 1, no part.
    static const TargetZone& Default();
};

}  // namespace game
