#pragma once
// A kind of flying projectile (stones, bombs, spears, homing shots, the electric eye's ray) and
// one projectile in flight.
#include <memory>

#include "Engine/engine.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

class CharacterBase;

struct Projectile {
    explicit Projectile(engine::CCNode* sprite = nullptr, int value = 0);
    ~Projectile();
    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    engine::CCNode* sprite;              // retained while the record lives
    std::unique_ptr<PhxEntity> entity;   // kind Projectile with a PhxProjectile body
    bool dead = false;
    bool hit = false;
    int value;
};

class ProjectileDef {
public:
    virtual ~ProjectileDef() = default;
    // Makes and starts a projectile for the shooter; a kind may make none (empty result).
    virtual void Launch(std::shared_ptr<Projectile>& projectile, CharacterBase* shooter) = 0;
    // Marks the projectile dead and takes its sprite out of the scene.
    virtual void Kill(Projectile& projectile);
    virtual void Update(float dt, Projectile& projectile) = 0;
    // Marks the projectile as having hit.
    virtual void OnHit(Projectile& projectile);
    virtual void OnRemove(Projectile& projectile) {}
};

}  // namespace game
