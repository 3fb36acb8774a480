#pragma once
// The hero.
#include "Game/Hero/CharacterBase.h"

namespace game {

class Character : public CharacterBase {
public:
    explicit Character(BatchNodeLayer* layer);

    // Builds the hero's states; he starts in the start-of-run state, entered without OnEnter.
    void CreateStates();

    // The point the camera follows (screen points).
    virtual engine::CCPoint GetFocusPoint() const { return getPosition(); }
    // The screen point at which the camera holds the hero: (0.2 W, 0.15 W) for a screen W wide.
    engine::CCPoint GetScreenAnchor() const { return m_screenAnchor; }
    std::string GetName() const override { return "Character"; }
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) override {}
    b2Body* GetBody() override { return nullptr; }
    int GetDamage() override { return 0; }

protected:
    engine::CCPoint m_screenAnchor{0.0f, 0.0f};
};

}  // namespace game
