#pragma once
// The falling trunk (kind 7, "fallingtrunk"): a log on two parallel ropes from a bar 30 m above the
// trap, held 30 m to one side until the trap's trigger fires. Then a warning sign blinks on that
// side and the log swings level through the trap's place; a living character it sweeps through fast
// enough is struck once with a knock-down, and the log shows blood. For half a second after a hit the
// log is solid against ragdoll bones; afterwards it passes through everything.
#include <memory>

#include "Game/Traps/Trap.h"

namespace game {

class FallingTrunk : public Trap {
public:
    static constexpr int kKind = KindFallingTrunk;
    static constexpr float kRopeLength = 30.0f;  // metres
    static constexpr float kRopeWidth = 0.15f;   // metres
    static constexpr float kWaitOffset = 30.0f;  // metres beside the trap
    static constexpr float kHitSpeed = 7.0f;     // m/s across, above which the log strikes
    static constexpr float kKnockDown = 0.5f;
    static constexpr float kSolidSeconds = 0.5f;
    static constexpr int kBoneMaskSwitch = 8;
    static constexpr float kLogWidth = 144.0f;  // design points of the log's picture
    static constexpr float kLogHeight = 30.0f;

    using Trap::Trap;
    ~FallingTrunk() override;
    static bool Register();

    bool init() override;
    void Update(float dt) override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void OnTriggered() override;
    // The log, not the trap's place, decides: once it has left the view on the left.
    bool CanBeRemoved() override;

    bool IsReleased() const { return m_released; }
    bool SwingsLeft() const { return m_swingLeft; }
    float GetRopeSpacing() const { return m_ropeSpacing; }
    PhxEntity* GetLogEntity() const { return m_entity.get(); }
    PhxEntity* GetHitZoneEntity() const { return m_hitZoneEntity.get(); }
    PhxEntity* GetAnchorEntity() const { return m_anchorEntity.get(); }
    engine::CCSprite* GetLog() const { return m_sprite; }
    engine::CCSprite* GetRopeSprite(int index) const { return index == 0 ? m_leftRopeSprite : m_rightRopeSprite; }

private:
    void PlaceSprite(engine::CCSprite* sprite, const b2Body* body, const engine::CCPoint& offset) const;

    std::unique_ptr<PhxEntity> m_leftRopeEntity;
    std::unique_ptr<PhxEntity> m_rightRopeEntity;
    std::unique_ptr<PhxEntity> m_anchorEntity;
    std::unique_ptr<PhxEntity> m_hitZoneEntity;
    float m_ropeLength = kRopeLength;
    float m_ropeWidth = kRopeWidth;
    float m_ropeSpacing = 0.0f;  // metres between the ropes, and the anchor bar's half-width
    engine::CCSprite* m_leftRopeSprite = nullptr;  // in the segment's layer; one reference each
    engine::CCSprite* m_rightRopeSprite = nullptr;
    bool m_swingLeft = false;
    bool m_released = false;
    bool m_warningPending = false;
};

}  // namespace game
