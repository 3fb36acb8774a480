/*
 * Manages the sprite reference of a projectile and the default kill and hit steps.
 */
#include "Game/Traps/ProjectileDef.h"

namespace game {

Projectile::Projectile(engine::CCNode* sprite, int value) : sprite(sprite), value(value) {
    // Keeps the sprite valid after Kill takes it from its parent; the destructor gives the
    // reference back.
    if (this->sprite != nullptr) this->sprite->retain();
}

Projectile::~Projectile() {
    entity.reset();
    if (sprite != nullptr) sprite->release();
}

void ProjectileDef::Kill(Projectile& projectile) {
    projectile.dead = true;
    if (projectile.sprite != nullptr && projectile.sprite->getParent() != nullptr)
        projectile.sprite->removeFromParentAndCleanup(true);
}

void ProjectileDef::OnHit(Projectile& projectile) { projectile.hit = true; }

}  // namespace game
