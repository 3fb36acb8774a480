#include "Game/LevelFramework/Camera.h"

#include <cmath>

#include "Game/Utils/ScreenUtils.h"

namespace game {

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
    setPositionY(getPositionY() + m_lastOffset - offset);
    m_lastOffset = offset;
    m_elapsed += dt;
}

}  // namespace game
