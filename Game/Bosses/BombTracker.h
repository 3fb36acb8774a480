#pragma once
// The burning wick of one lit grenade thrown by the goblin carriage or its bomb goblin: sparks
// follow the grenade until its random burn time is up, then it blows up (a camera shake, and an
// unblockable blow on the hero when he is within reach), and the explosion lingers a moment
// before the tracker is done. A grenade that touches the hero blows up at once.
#include <memory>
#include <vector>

#include "Engine/engine.h"

namespace game {

class IAttacker;
class ParticleSystemQuad;
struct Projectile;

class BombTracker {
public:
    static constexpr float kLingerTime = 2.0f;     // seconds the explosion stays
    static constexpr float kReach = 65.0f;         // design points from the grenade to the hero
    static constexpr float kKnockDown = 1.0f;
    static constexpr int kZoneAnimation = 17;      // the explosion's zone names no attack of the hero
    static constexpr const char* kSparksFile = "particles/goblin_bomb1.plist";
    static constexpr const char* kExplosionFile = "particles/goblin_bomb2.plist";

    // `attacker` deals the explosion's blow (its damage times `damageFactor`); the particles go
    // under `layer`.
    BombTracker(Projectile* projectile, IAttacker* attacker, float damageFactor, float burnTime, engine::CCNode* layer);
    ~BombTracker();
    BombTracker(const BombTracker&) = delete;
    BombTracker& operator=(const BombTracker&) = delete;

    // One step: the sparks follow the grenade, it blows up when its wick has burnt down, and a
    // tracker whose grenade is gone is disposed of once its linger time is over.
    void Update(float dt);
    // Blows up now (nothing when it holds no grenade).
    void Explode();
    // The grenade left its attack: the tracker holds none from now on.
    void Forget() { m_projectile = nullptr; }
    bool Holds(const Projectile* projectile) const { return projectile != nullptr && m_projectile == projectile; }
    bool IsDisposed() const { return m_disposed; }
    bool HasExploded() const { return m_blown; }
    float GetBurnTime() const { return m_burnTime; }

    // Steps every tracker of the list and deletes the disposed ones.
    static void UpdateAll(std::vector<std::unique_ptr<BombTracker>>& trackers, float dt);
    // The tracker of the list that holds the grenade, or null.
    static BombTracker* Find(const std::vector<std::unique_ptr<BombTracker>>& trackers, const Projectile* projectile);

private:
    void Dispose();
    static ParticleSystemQuad* MakeParticles(const char* file, engine::CCNode* layer);

    Projectile* m_projectile;  // not owned: its attack's
    ParticleSystemQuad* m_sparks = nullptr;     // retained
    ParticleSystemQuad* m_explosion = nullptr;  // retained
    float m_timer = 0.0f;
    float m_burnTime;
    bool m_disposed = false;
    bool m_blown = false;
    engine::CCPoint m_sparksOffset{5.0f, -5.0f};
    IAttacker* m_attacker;  // not owned
    float m_damageFactor;
};

}  // namespace game
