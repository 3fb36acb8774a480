#pragma once
// The swipe of a big enemy at a hero who jumps over it from its left: the hero runs through a
// sensor in front of and above the enemy, which drops what it does, plays its counter animation
// and, on one frame of it, knocks the hero down with a push of its own while the counter runs. The
// yeti and the dark knight have one each, with their own numbers.
#include <memory>
#include <optional>
#include <string>

#include <box2d/box2d.h>

#include "Game/Assets/FTCCharacter.h"

namespace game {

class Enemy;
class PhxEntity;

struct JumpCounterParams {
    b2Vec2 sensorHalfSize;  // metres
    b2Vec2 sensorCentre;    // metres, from the body's origin
    float sensorAngle;      // radians
    uint16_t sensorMask;
    float fallingHeight;    // points above the enemy a hero not rising must be to start it
    std::string animation;
    int hitFrame;
    float reachAboveHeight;  // the hit reaches a hero below the enemy's height plus this
    b2Vec2 pushRight;        // the push of a hero on the enemy's right; mirrored on its left
};

class JumpCounter {
public:
    static constexpr float BlendTime = 0.2f;   // seconds
    static constexpr float TimeOut = 1.0f;     // seconds
    static constexpr float KnockDown = 1.0f;

    JumpCounter(Enemy& owner, const JumpCounterParams& params);
    ~JumpCounter();

    // After the owner's body: the sensor, which starts the counter when the hero touches it.
    void CreateSensor();
    // After the owner's update: the sensor follows the body; a counter ends at the latest after
    // the time-out.
    void Update(float dt);
    // A contact of the hero with the sensor (also called by tests).
    void OnHeroContact();

    bool IsActive() const { return m_active; }
    bool IsHitDone() const { return m_hitDone; }
    std::optional<b2Vec2> GetPush() const;
    PhxEntity* GetSensor() const { return m_sensor.get(); }

    void OnCounterFrame(void* sender, FTCAnimationEventArgs& args);
    void OnCounterEnd(void* sender, FTCAnimationEventArgs& args);

private:
    void Stop();

    Enemy& m_owner;
    const JumpCounterParams& m_params;
    std::unique_ptr<PhxEntity> m_sensor;
    bool m_active = false;
    bool m_hitDone = false;
    bool m_heroOnRight = false;
    float m_time = 0.0f;
};

}  // namespace game
