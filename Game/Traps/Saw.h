#pragma once
// The saw (kind 1, "saw"): a spinning circular blade, optionally on an arm, that strikes each living
// character touching its round sensor once, then again only after a new touch once 3.5 s have passed.
// For half a second after a hit a body with the blade's outline turns with it and throws ragdoll
// bones about; blood decals appear one after another on the turning blade. The rotating and moving
// saws build on it.
#include <string>
#include <vector>

#include "Game/Traps/RotatingTrap.h"

namespace game {

class Saw : public RotatingTrap {
public:
    static constexpr int kKind = KindSaw;
    static constexpr float kKnockDown = 0.5f;
    static constexpr float kTurnSeconds = 1.5f;       // one turn of the blade
    static constexpr float kOutlineSeconds = 0.5f;    // the outline body turns with the blade
    static constexpr float kForgetSeconds = 3.5f;     // a character can be hit again afterwards
    static constexpr float kDecalStepDegrees = 55.36f;
    static constexpr float kDecalGridDegrees = 27.68f;
    static constexpr float kSensorRadius = 0.95f;     // metres

    Saw(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context);
    ~Saw() override;
    static bool Register();

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    // Mirrored, turning clockwise.
    void SetFlippedY(bool flipped) override;
    void SetArmed(bool armed) override;
    void OnPause(bool paused) override;
    void OnResume(bool running) override;

    engine::CCSprite* GetSawSprite() const { return m_sawSprite; }
    PhxEntity* GetSensorEntity() const { return m_sawTriggerEntity.get(); }
    PhxEntity* GetOutlineEntity() const { return m_entity.get(); }
    // The decals on the blade, oldest first.
    std::vector<engine::CCSprite*> GetDecals() const;

protected:
    // Where the blade is in the world (design points).
    engine::CCPoint SawWorldPosition() const;
    // Moves the sensor to the blade (design points), angle 0.
    void MoveSensorTo(const engine::CCPoint& worldPoint);

    engine::CCSprite* m_sawSprite = nullptr;  // in the segment's layer; one reference

private:
    void UpdateDecals(float dt);
    void MakeDecal(float dt);

    float m_angularSpeed = 0.0f;     // radians per second
    float m_decalStartAngle = 0.0f;  // degrees
    float m_degreesSinceDecal = 0.0f;
    float m_nextDecalAngle = 0.0f;
    int m_decalOpacity = 255;
    std::vector<std::string> m_bloodFrames;
    bool m_pausedByRegistry = false;
    std::unique_ptr<PhxEntity> m_sawTriggerEntity;
    std::vector<engine::CCSprite*> m_decals;  // children of the blade
};

}  // namespace game
