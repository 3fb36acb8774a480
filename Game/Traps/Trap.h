#pragma once
// The base of the level's traps as the characters they strike see them: an attacker with the id
// of its kind (from its descriptor). A trap's blows ignore blocks, except the arrow trap's.
#include <optional>

#include "Game/Characters/IAttacker.h"

namespace game {

class Trap : public IAttacker {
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
        KindMovingSaw = 12,
    };

    explicit Trap(int kindId) : m_kindId(kindId) {}
    virtual ~Trap() = default;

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
