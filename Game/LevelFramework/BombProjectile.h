#pragma once
// A bomb lobbed like a stone that lands on the ground, rests there and ends by its timer (the
// goblin carriage and its goblin): a circle that touches the hero and the ground.
#include <map>

#include "Game/LevelFramework/StoneProjectile.h"

namespace game {

class BombProjectile : public StoneProjectile {
public:
    // As the stone, plus the timeout in seconds (0 or less: no timer).
    BombProjectile(std::string spriteName, std::string boneName, float sizeFactor, float launchAngleDegrees,
                   float speed, float spin, float gravityScale, float timeout);

    std::unique_ptr<Projectile> Launch(CharacterBase* shooter, IContactListener* owner) override;
    // Also advances every running timer of the definition by dt (so n live bombs advance them n × dt
    // per step); a timer past the timeout sets its bomb's hit flag.
    void Update(float dt, Projectile& projectile) override;
    void OnRemove(Projectile& projectile) override;

    size_t GetTimerCount() const { return m_timers.size(); }

private:
    float m_timeout;                       // seconds
    std::map<Projectile*, float> m_timers;  // seconds run per bomb
};

}  // namespace game
