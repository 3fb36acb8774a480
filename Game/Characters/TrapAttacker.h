#pragma once
// A trap as the characters it strikes see it: an attacker with the id of its kind. A trap's blows
// ignore blocks, except the arrow trap's. The level's traps (Game/Traps) derive from it.
#include <optional>

#include "Game/Characters/IAttacker.h"

namespace game {

class TrapAttacker : public IAttacker {
public:
    enum Kind : int {
        KindSmasher = 0,
        KindSaw = 1,
        KindRotatingBlades = 2,
        KindRollingStone = 3,
        KindProjectile = 4,
        KindGroundSpears = 5,
        KindBearTrap = 6,
        KindFallingTrunk = 7,
        KindRotatingSaw = 8,
        KindSpear = 9,
        KindTrapTrigger = 10,
        KindTeleport = 11,
        KindMovingSaw = 12,
    };

    explicit TrapAttacker(int kindId) : m_kindId(kindId) {}
    virtual ~TrapAttacker() = default;

    int GetKindId() const { return m_kindId; }

    int GetDamage() override { return m_damage; }
    engine::CCPoint GetPosition() override { return m_position; }
    bool IgnoresBlock() override { return m_kindId != KindProjectile; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData&) override { return std::nullopt; }

    void SetDamage(int damage) { m_damage = damage; }
    void SetPosition(const engine::CCPoint& position) { m_position = position; }

protected:
    int m_kindId;
    int m_damage = 0;
    engine::CCPoint m_position{0.0f, 0.0f};  // design points
};

}  // namespace game
