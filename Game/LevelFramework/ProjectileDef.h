#pragma once
// A kind of flying projectile with its parameters (a troll's stone, a goblin's spear, an arrow, a
// sting, a bomb, a homing star) and one projectile in flight. A definition belongs to one ranged
// attack of one shooter: the attack launches through it, steps every live projectile through it once
// per fixed step, kills those that hit or left its keep area, and destroys the dead ones.
//
// A projectile never reacts to contacts itself: its body (entity kind 8) touches only the hero (and,
// for bombs, the ground); the hero's contact handling finds the attack behind the body through the
// entity's owner (an IProjectileOwner) and tells it of the hit. The enemies' and bosses' ranged
// attacks share these kinds, so they live below the kinds' folders.
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "Engine/engine.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

class CharacterBase;
class IContactListener;
class PhxProjectile;
struct AttackData;

// One projectile in flight. Holds one reference on its sprite; the entity owns the body.
struct Projectile {
    Projectile(engine::CCSprite* sprite, std::unique_ptr<PhxEntity> entity, int serial);
    ~Projectile();
    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    engine::CCSprite* sprite;
    std::unique_ptr<PhxEntity> entity;  // kind 8
    bool dead = false;  // killed: its attack erases it at the end of the same update
    bool hit = false;   // done: its attack kills it at its next update
    int serial;         // the homing stars number their launches; 0 for the others
};

class ProjectileDef {
public:
    ProjectileDef(std::string spriteName, std::string boneName);
    virtual ~ProjectileDef() = default;
    ProjectileDef(const ProjectileDef&) = delete;
    ProjectileDef& operator=(const ProjectileDef&) = delete;

    // A new projectile starting at the shooter's bone, its sprite in the shooter's layer. `owner`
    // (the ranged attack, also an IProjectileOwner) becomes the body's contact owner; may be null.
    virtual std::unique_ptr<Projectile> Launch(CharacterBase* shooter, IContactListener* owner) = 0;
    // Marks it dead and takes its sprite out of its layer (its actions stop).
    virtual void Kill(Projectile& projectile);
    // One fixed step (seconds) of a live projectile.
    virtual void Update(float dt, Projectile& projectile) = 0;
    // It touched the hero (from inside the physics step: flags and timers only).
    virtual void OnHit(Projectile& projectile, const std::shared_ptr<AttackData>& attack);
    // It is about to be destroyed.
    virtual void OnRemove(Projectile&) {}

    const std::string& GetSpriteName() const { return m_spriteName; }
    const std::string& GetBoneName() const { return m_boneName; }

protected:
    // What every launch starts from: the sprite (in the shooter's layer), the facing sign (+1 when
    // the shooter's x scale is 0 or more), the start point and the sprite's size, both in metres.
    struct LaunchStart {
        engine::CCSprite* sprite = nullptr;
        float facing = 1.0f;
        b2Vec2 start{0.0f, 0.0f};
        b2Vec2 size{0.0f, 0.0f};
    };
    LaunchStart BeginLaunch(CharacterBase* shooter) const;
    // Builds the body from the description, poses and moves it, and makes the record.
    std::unique_ptr<Projectile> FinishLaunch(const LaunchStart& start, PhxProjectile& body, IContactListener* owner,
                                             float angle, const b2Vec2& velocity, float spin, int serial) const;
    // The sprite follows the body: position, and rotation from the body's angle less `baseAngle`.
    static void FollowBody(Projectile& projectile, float baseAngle = 0.0f);

    std::string m_spriteName;
    std::string m_boneName;
};

}  // namespace game
