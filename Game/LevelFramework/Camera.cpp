/*
 * Moves the view in two separate ways: a sine shake that shifts y in place, and a follower that
 * works out a new position on each step from the hero's focus and anchor. The follower reads the
 * node's position, eases y by a fraction of the gap, moves x towards a running mean, lets an
 * active pan overwrite both, and writes the result back once. A pan set up by MoveTo advances only
 * through Follow calls.
 */
#include "Game/LevelFramework/Camera.h"

#include <algorithm>
#include <cmath>

#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr float LookDownOffset = 110.0f;  // design points
constexpr float LookUpOffset = 80.0f;
constexpr float LookPeriod = 3.0f;  // seconds per look direction
}  // namespace

Camera* Camera::create() {
    auto* camera = new Camera();
    if (!camera->init()) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

Camera::~Camera() = default;

void Camera::Shake(float duration, const engine::CCPoint& source, float amplitude) {
    const engine::CCPoint& p = getPosition();
    if (p.x > source.x) return;
    if (source.x > p.x + 500.f * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode)) return;
    // m_lastOffset is not reset here: a restart in mid-shake still has the old offset in y, and
    // the next step must give it back.
    m_duration = duration;
    m_elapsed = 0.f;
    m_shaking = true;
    m_amplitude = amplitude;
}

void Camera::UpdateShake(float dt) {
    if (!m_shaking) return;
    if (m_elapsed >= m_duration) {
        // The last offset stays in y; the next shake's first step gives it back.
        m_shaking = false;
        m_elapsed += dt;
        return;
    }
    const float offset = std::sin(m_elapsed * 100.f) * m_amplitude;  // radians
    // Giving back the previous offset first keeps the shift at one offset instead of a growing
    // sum. With offsets 0, 9 and -2, y changes by 0, -9 and +11, which nets to +2.
    setPositionY(getPositionY() + m_lastOffset - offset);
    m_lastOffset = offset;
    m_elapsed += dt;
}

// --- Following the hero ---------------------------------------------------------------------------

void CameraFollow::Clear() {
    m_historyStart = m_historyCount = 0;
    m_panDuration = 0.0f;
    m_panElapsed = 0.0f;
    m_lookActive = false;
    m_lookTimer = 0.0f;
    m_lookSign = 0.0f;
}

void CameraFollow::MoveTo(engine::CCNode* camera, float duration, const engine::CCPoint& point) {
    if (duration > 0.0f) {
        m_panDuration = duration;
        m_panTarget = point;
        m_panElapsed = 0.0f;
        m_panStart = camera != nullptr ? camera->getPosition() : engine::CCPoint(0.0f, 0.0f);
    } else if (camera != nullptr) {
        camera->setPosition(point);
    }
}

void CameraFollow::Follow(engine::CCNode* camera, const engine::CCPoint& focus, const engine::CCPoint& anchor,
                          CharacterStateId id, int lookDirection, float dt) {
    if (camera == nullptr) return;
    engine::CCPoint position = camera->getPosition();
    // y is mirrored: a focus at 300 with the anchor at 200 gives -100, so a hero who drops raises
    // the target and makes dy positive below.
    engine::CCPoint target(focus.x - anchor.x, -(focus.y - anchor.y));

    bool looking = false;
    if (lookDirection != 0 && (id == CharStateBlock || id == CharStateRunningIdle)) {
        UpdateLookOffset(lookDirection, dt, target);
        looking = true;
    } else {
        m_lookActive = false;
    }

    const float dy = target.y - position.y;
    if (dy > 0.0f) {
        // At 20 and a step of 1/60 s a third of the gap closes per step. The min stops an
        // overshoot when k * dt exceeds 1.
        const float k = (id == CharStateRagdoll || id == CharStateFall) ? 20.0f : (looking ? 0.5f : 2.0f);
        position.y = std::min(target.y, position.y + k * dy * dt);
    } else {
        // The rate follows the gap: 65 points give 0.5, while gaps under 52 stay at 0.4 and gaps
        // over 130 at 1.0.
        const float k = looking ? 0.5f : std::clamp(std::fabs(dy) / 130.0f, 0.4f, 1.0f);
        position.y = std::max(target.y, position.y + k * dy * dt);
    }

    if (m_panDuration != 0.0f) {
        position.x = target.x;
        // Targets from before the pan would drag the mean back, so following starts with an empty
        // ring afterwards.
        m_historyStart = m_historyCount = 0;
    } else {
        if (m_historyCount < HistorySize) {
            m_history[m_historyCount++] = target.x;  // not yet full: the ring starts at 0
        } else {
            m_history[m_historyStart] = target.x;  // over the oldest
            if (++m_historyStart == HistorySize) m_historyStart = 0;
        }
        // Summed oldest first, as ever: from the start to the end of the ring, then its beginning.
        float mean = 0.0f;
        for (size_t i = m_historyStart; i < m_historyCount; ++i) mean += m_history[i];
        for (size_t i = 0; i < m_historyStart; ++i) mean += m_history[i];
        mean /= static_cast<float>(m_historyCount);
        // A gap of 10 moves 1 point in 1/60 s, a gap of 50 moves 25.
        const float dx = mean - position.x;
        // The speed grows with the square of the distance and never passes the mean.
        if (dx > 0.0f)
            position.x = std::min(mean, position.x + 0.6f * dx * dx * dt);
        else
            position.x = std::max(mean, position.x - 0.6f * dx * dx * dt);
    }

    // Must come after the easing, because a running pan replaces both coordinates.
    UpdatePan(dt, position);
    camera->setPosition(position);
}

void CameraFollow::UpdateLookOffset(int direction, float dt, engine::CCPoint& target) {
    bool addOffset = true;
    if (!m_lookActive) {
        m_lookActive = true;
        m_lookTimer = 0.0f;
        m_lookSign = direction == 4 ? 1.0f : -1.0f;
    } else if (m_lookTimer >= LookPeriod) {
        m_lookSign = -m_lookSign;
        m_lookTimer = 0.0f;
        // The step that flips the direction adds no offset; the new one applies from the next
        // step.
        addOffset = false;
    }
    if (addOffset) target.y += m_lookSign > 0.0f ? LookDownOffset : -LookUpOffset;
    m_lookTimer += dt;
}

void CameraFollow::UpdatePan(float dt, engine::CCPoint& position) {
    if (m_panElapsed < m_panDuration) {
        // t is taken before the time grows, so the first step lands on the start point. A zero
        // duration never gets here, which keeps the division valid.
        const float t = m_panElapsed / m_panDuration;
        position = engine::CCPoint(m_panStart.x * (1.0f - t) + m_panTarget.x * t,
                                   m_panStart.y * (1.0f - t) + m_panTarget.y * t);
        m_panElapsed += dt;
    } else {
        m_panDuration = 0.0f;
        m_panElapsed = 0.0f;
    }
}

}  // namespace game
