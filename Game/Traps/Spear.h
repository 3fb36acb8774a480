#pragma once
// The spear (kind 9, "spear"): one pike planted at a random tilt and offset; every living character
// that runs into it while armed is stabbed once, and the pike shows blood.
#include "Game/Traps/Trap.h"

namespace game {

class Spear : public Trap {
public:
    static constexpr int kKind = KindSpear;
    static constexpr float kKnockDown = 0.2f;

    using Trap::Trap;
    static bool Register();

    bool init() override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void SetFlippedY(bool flipped) override;

    engine::CCSprite* GetBloodSprite() const { return m_bloodSprite; }
    float GetTilt() const { return m_tilt; }  // degrees, clockwise

private:
    engine::CCSprite* m_bloodSprite = nullptr;  // child of the pike
    float m_tilt = 0.0f;
};

}  // namespace game
