/*
 * Sets only the body definition; until the caller adds a shape, the body collides with nothing.
 */
#include "Game/Physics/PhxCharacter.h"

namespace game {

PhxCharacter::PhxCharacter(float gravityScale) {
    BodyDef().type = b2_dynamicBody;
    BodyDef().fixedRotation = true;
    BodyDef().linearDamping = 1.5f;
    BodyDef().angularDamping = 1.5f;
    BodyDef().gravityScale = gravityScale;
}

}  // namespace game
