#pragma once
// A star that steers towards the vulnerable hero and pops after its lifetime (the electric eye's
// feelers): a circle that touches only the hero. A touch starts a pop with the body switched off;
// 0.2 s after a pop starts the star is done.
#include <map>

#include "Game/LevelFramework/StoneProjectile.h"

namespace game {

class HomingProjectile : public StoneProjectile {
public:
    static constexpr float kPopSeconds = 0.2f;

    // As the stone without spin, plus the steering weight per step (0 or less: none) and the lifetime
    // in seconds (0 or less: never pops by itself).
    HomingProjectile(std::string spriteName, std::string boneName, float sizeFactor, float launchAngleDegrees,
                     float speed, float gravityScale, float steering, float lifetime);

    std::unique_ptr<Projectile> Launch(CharacterBase* shooter, IContactListener* owner) override;
    void Update(float dt, Projectile& projectile) override;
    void OnHit(Projectile& projectile, const std::shared_ptr<AttackData>& attack) override;
    void OnRemove(Projectile& projectile) override;
    // Starts the pop unless the star is dead or already popping.
    void StartPop(Projectile& projectile, bool bodyOff);

    bool IsPopping(Projectile* projectile) const { return m_pops.count(projectile) != 0; }
    // The launch counter every homing definition shares.
    static int GetLaunchCount();

private:
    struct PopEntry {
        float seconds = 0.0f;
        bool bodyOff = false;
    };
    void Steer(Projectile& projectile) const;

    float m_steering;
    float m_lifetime;  // seconds
    std::map<Projectile*, PopEntry> m_pops;
    std::map<Projectile*, float> m_lifetimes;  // seconds run
};

}  // namespace game
