#pragma once
// The rolling stone (kind 3, "rollingstone"): a stone disc of 1 m that waits hidden, its body off,
// until the trap's trigger fires. Then a warning sign blinks on the side it comes from and a fixed
// spin drives it along the ground: rightwards fast (or slower with "follow"), or leftwards at the
// runner with "left", with a rolling loop. A living character it runs over is struck once with a
// strong knock-down and a trail of blood is painted round the stone as it turns. Enemies' bodies
// do not stop it, the hero's does; it slows to a stop when blocked or when it meets another stone,
// and it is off while out of the view on the side it rolls to.
#include <memory>
#include <string>
#include <vector>

#include "Game/Traps/Trap.h"

namespace game {

class RollingStones : public Trap {
public:
    static constexpr int kKind = KindRollingStone;
    static constexpr float kRadius = 1.0f;           // metres
    static constexpr float kLeftSpin = 5.5f;         // radians per second
    static constexpr float kFollowSpin = 7.0f;
    static constexpr float kFastSpin = 16.5f;
    static constexpr float kKnockDown = 1.8f;
    static constexpr float kTrailStepDegrees = 55.36f;
    static constexpr float kTrailGridDegrees = 27.68f;

    using Trap::Trap;
    ~RollingStones() override;
    static bool Register();

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    // Enemies' bodies do not stop the stone.
    void OnPreSolve(PhxEntity* other, b2Contact* contact) override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    // The stone waits with its body off until the trigger fires.
    void CreateTrigger(const engine::CCPoint& worldPoint, const engine::CCPoint& localPoint) override;
    void OnTriggered() override;

    bool IsRolling() const { return m_rolling; }
    bool RollsLeft() const { return m_rollLeft; }
    float GetSpinSpeed() const { return m_spinSpeed; }
    PhxEntity* GetStoneEntity() const { return m_entity.get(); }
    PhxEntity* GetHitZoneEntity() const { return m_hitZoneEntity.get(); }
    engine::CCSprite* GetStone() const { return m_sprite; }
    // The blood overlays on the stone, oldest first.
    const std::vector<engine::CCSprite*>& GetTrail() const { return m_trail; }

private:
    void SwitchOff();
    void UpdateTrail(float dt);
    void AddTrailOverlay();

    std::unique_ptr<PhxEntity> m_hitZoneEntity;
    bool m_rollLeft = false;
    bool m_rolling = false;
    bool m_followMode = false;
    bool m_stopRequested = false;
    bool m_warningPending = false;
    float m_radius = 0.0f;
    float m_rollTime = 0.0f;
    float m_spinSpeed = 0.0f;
    float m_trailStartAngle = 0.0f;  // degrees
    float m_trailProgress = 0.0f;
    float m_trailAngle = 0.0f;       // degrees
    uint8_t m_trailOpacity = 255;    // each overlay ever added is 10 fainter (the byte wraps)
    CharacterBase* m_target = nullptr;  // the living character of the last contact while rolling
    std::vector<std::string> m_bloodSprites{"roling_stone_Blood_01.png", "roling_stone_Blood_02.png",
                                            "roling_stone_Blood_03.png", "roling_stone_Blood_04.png"};
    std::vector<engine::CCSprite*> m_trail;  // children of the stone
};

}  // namespace game
