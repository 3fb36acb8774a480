#pragma once
// The speed of everything the engine's scheduler drives (actions, frame animations, particles,
// scheduled updates). Normal speed is 0.95, not 1. It can ramp towards another speed over a
// duration (slow motion and back), and while the in-game menu is open the scheduler runs at the
// normal speed whatever the ramp does. The gameplay layer advances it once per frame; that is the
// only place that writes the scheduler's time scale.
namespace game {

class TimeScale {
public:
    static constexpr float kNormal = 0.95f;
    static constexpr float kTolerance = 0.05f;

    static TimeScale& Instance();

    // Advances the ramp (and a queued change) by dt seconds, then writes the scheduler's scale.
    void Update(float dt);
    // Ramps to `target` over `duration` seconds; a duration of 0 or less changes it at once.
    void SetTarget(float target, float duration);
    // Within the tolerance of the normal speed.
    bool IsNormal() const;
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    // Back to the normal speed, no ramp, not paused (a new run).
    void Reset();

    // Remaining seconds of a queued change and the countdown's full range (the HUD's indicator).
    // Nothing in the game queues one, so both stay 0.
    float GetDelay() const { return m_delay; }
    float GetDelayRange() const { return m_delayRange; }

    float GetScale() const { return m_scale; }
    float GetTarget() const { return m_target; }
    float GetRate() const { return m_rate; }
    bool IsPaused() const { return m_paused; }

private:
    float m_scale = kNormal;
    float m_target = kNormal;
    float m_rate = 0.f;  // change of scale per second; 0 when steady
    bool m_paused = false;
    float m_delay = 0.f;  // seconds
    float m_delayRange = 0.f;
    float m_queuedTarget = kNormal;
    float m_queuedDuration = 0.f;
};

}  // namespace game
