#pragma once
// The rotating blades (kind 2, "rotatingblades"): two machetes half a turn apart turning about one
// pivot at the end of an arm, faster with the trap level. A living character entering either blade's
// zone is struck once with a heavy knock-down and the other blade shows blood; for half a second
// after the hit both blades turn as solid bodies that swat ragdoll bones, and the victim is left alone
// until 4.5 s after it. While armed the shared idle loop of the turning traps plays.
#include <memory>

#include "Game/Traps/RotatingTrap.h"

namespace game {

class BodyDesc;
class XmlElement;

class RotatingBlades : public RotatingTrap {
public:
    static constexpr int kKind = KindRotatingBlades;
    static constexpr float kKnockDown = 2.0f;
    static constexpr float kSolidSeconds = 0.5f;
    static constexpr float kForgetSeconds = 4.5f;

    using RotatingTrap::RotatingTrap;
    ~RotatingBlades() override;
    static bool Register();

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    void OnRemove() override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void SetArmed(bool armed) override;
    void OnPause(bool paused) override;
    void OnResume(bool running) override;

    // A kinematic body of every blade outline about the origin; null for an empty group.
    static std::unique_ptr<BodyDesc> BuildBladeBody(const std::vector<std::unique_ptr<XmlElement>>& outlines,
                                                    const XmlElement* origin);

    // One turn of the blades' actions, and the blade bodies' speed in the half-second after a hit.
    // The actions run on the scheduler's clock, which the game's time scale slows to 0.95 in play
    // while the level steps stay 0.0166 s: in level time a turn of 1.9 s takes 2.0 s. The bodies are
    // put back onto their blades every step, so the two never drift apart.
    float GetTurnPeriod() const { return m_turnPeriod; }
    float GetAngularSpeed() const { return m_angularSpeed; }
    engine::CCSprite* GetBlade(int index) const { return index == 0 ? m_firstBlade : m_secondBlade; }
    engine::CCSprite* GetBlood(int index) const { return index == 0 ? m_firstBlood : m_secondBlood; }
    PhxEntity* GetBladeEntity(int index) const { return index == 0 ? m_entity.get() : m_secondBladeEntity.get(); }
    PhxEntity* GetTriggerEntity(int index) const {
        return index == 0 ? m_firstTriggerEntity.get() : m_secondTriggerEntity.get();
    }

private:
    engine::CCSprite* MakeBlade(float rotation, engine::CCSprite*& blood);
    // The blade's place in the world (metres) and its body angle.
    void PlaceOnBlade(b2Body* body, engine::CCSprite* blade) const;
    static bool IsOn(const PhxEntity* entity);

    std::unique_ptr<PhxEntity> m_secondBladeEntity;
    std::unique_ptr<PhxEntity> m_firstTriggerEntity;
    std::unique_ptr<PhxEntity> m_secondTriggerEntity;
    float m_turnPeriod = 0.0f;    // seconds of one turn
    float m_angularSpeed = 0.0f;  // radians per second
    bool m_pausedByRegistry = false;
    engine::CCSprite* m_firstBlade = nullptr;  // in the segment's layer; one reference each
    engine::CCSprite* m_firstBlood = nullptr;  // children of their blades
    engine::CCSprite* m_secondBlade = nullptr;
    engine::CCSprite* m_secondBlood = nullptr;
    engine::CCAction* m_firstTurn = nullptr;  // held by the action manager while it runs
    engine::CCAction* m_secondTurn = nullptr;
};

}  // namespace game
