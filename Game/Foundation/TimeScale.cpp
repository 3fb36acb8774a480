/*
 * Moves a speed factor linearly to its target and hands it to the scheduler on each Update.
 * SetTarget and Reset only change the stored values, so the scheduler sees them at the next
 * Update.
 */
#include "Game/Foundation/TimeScale.h"

#include <cmath>

#include "Engine/Base/ProgramState.h"
#include "Engine/engine.h"

namespace game {

namespace {
TimeScale g_timeScale;
// A slow motion still running when its level went.
const bool kResetRegistered =
    engine::ProgramState::AddReset("level: time scale", engine::StateScope::kProcess, [] { g_timeScale.Reset(); });
}  // namespace

TimeScale& TimeScale::Instance() { return g_timeScale; }

void TimeScale::Update(float dt) {
    if (m_rate != 0.f) {
        m_scale += m_rate * dt;
        if (std::fabs(m_scale - m_target) < kTolerance) {
            m_scale = m_target;
            m_rate = 0.f;
        }
    } else if (m_delay > 0.f) {
        m_delay -= dt;
        if (m_delay <= 0.f) {
            m_delay = 0.f;
            SetTarget(m_queuedTarget, m_queuedDuration);
        }
    }
    // A pause holds only the written value at normal; the ramp above keeps advancing.
    engine::CCDirector::sharedDirector()->getScheduler()->setTimeScale(m_paused ? kNormal : m_scale);
}

void TimeScale::SetTarget(float target, float duration) {
    m_target = target;
    m_rate = 0.f;
    // From 0.95 to 0.45 over 2 seconds the rate is -0.25 per second.
    if (duration > 0.f)
        m_rate = (target - m_scale) / duration;
    else
        m_scale = target;
}

bool TimeScale::IsNormal() const { return std::fabs(m_scale - kNormal) < kTolerance; }

void TimeScale::Reset() {
    m_scale = kNormal;
    m_target = kNormal;
    m_rate = 0.f;
    m_paused = false;
}

}  // namespace game
