#pragma once
// The base of every collectable of a level (the crystal tiers and the power-ups): a static sensor
// circle that only the hero touches, collected once per activation, with a pick-up burst and the
// short straight flight towards the hero that the magnet starts. Objects live in the pickable
// factory's pools: built once, activated for each placement, returned when the level drops them.
#include <memory>
#include <string>

#include "Game/Physics/PhysicsObject.h"
#include "Game/Pickables/PickableContext.h"

namespace game {

class ParticleSystemQuad;

class Pickable : public PhysicsObject {
public:
    static constexpr float kFlightSeconds = 0.4f;
    static constexpr float kContentSize = 20.0f;  // design points, the visible-area margin

    Pickable(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context);
    ~Pickable() override;
    Pickable(const Pickable&) = delete;
    Pickable& operator=(const Pickable&) = delete;

    virtual bool init();
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override {
        if (m_sensorPending) ApplySensor();
        if (m_flying) UpdateFlight(dt);  // most wait: no call for them
    }
    // The level drops it: off the stage, back to its pool. The sprite stays in its tile layer.
    void OnRemove() override;
    // The pick-up, once per activation; the sensor's mask decides who can touch it.
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void OnPreSolve(PhxEntity*, b2Contact*) override {}

    // The pool hands the object out with a new context's values (a null one keeps the last).
    void Activate(const PickableContext* context);
    void Activate(std::unique_ptr<PickableContext> context) { Activate(context.get()); }
    // The pools are cleared: let go of what the object holds besides its body.
    virtual void Deactivate();

    // Starts a flight to the target (world design points) or moves the running flight's target.
    void FlyTo(const engine::CCPoint& target);
    void UpdateFlight(float dt);

    int GetKind() const { return m_kind; }
    int GetValue() const { return m_value; }
    bool IsCollected() const { return m_collected; }
    bool IsFlying() const { return m_flying; }
    const PickableContext* GetContext() const { return m_context.get(); }
    ParticleSystemQuad* GetParticle() const { return m_particle; }

protected:
    // What a kind does besides when it is handed out, after the base's activation.
    virtual void OnActivated() {}
    // Gives the body the entity's flag once the activation has placed it.
    void ApplySensor();
    // The kind's effect at pick-up.
    virtual void OnCollected() = 0;
    void Collect();

    ParticleSystemQuad* m_particle = nullptr;  // retained
    int m_kind;
    std::string m_spriteName;
    std::string m_lightSpriteName;
    float m_bodyRadius;  // metres
    int m_value;
    std::unique_ptr<PickableContext> m_context;
    float m_hoverAmplitude = 0.0f;  // design points
    engine::CCPoint m_firstPosition{0.0f, 0.0f};
    bool m_firstPositionSet = false;
    engine::CCPoint m_flyTarget{0.0f, 0.0f};
    engine::CCPoint m_flyStart{0.0f, 0.0f};
    float m_flyDuration = 0.0f;  // seconds
    float m_flyElapsed = 0.0f;   // seconds
    // Last, what the step reads, so that a kind's own step fields follow on the same cache line.
    bool m_collected = false;
    bool m_flying = false;
    bool m_sensorPending = false;  // activated: the body waits for its placement to be enabled
};

}  // namespace game
