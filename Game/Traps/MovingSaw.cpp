/*
 * Adds a sideways swing to the Saw base: a phase runs back and forth between 0 and kPhaseEnd, and
 * a sine turns it into an offset. Update applies that offset to the sprite, the arm and the
 * sensor, so picture and hit area stay together.
 */
#include "Game/Traps/MovingSaw.h"

#include <cmath>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/ILevelObjectHost.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDefaultTileWidth = 36.0f;  // design points

}  // namespace

bool MovingSaw::Register() {
    return TrapFactory::Instance()->Register(kKind, MakeTrapCreator<MovingSaw>(kKind), {"movingsaw"}, nullptr);
}

bool MovingSaw::init() {
    if (m_context && m_context->preload) return false;
    if (!Saw::init()) return false;
    ILevelObjectHost* host = ILevelObjectHost::Current();
    const float tileWidth = host != nullptr ? host->GetTileSize().width : kDefaultTileWidth;
    m_swingAmplitude = (m_context ? m_context->size.width : 0.0f) * tileWidth;
    m_swingDirection = 1.0f;
    if (m_randomInitialRotation) m_swingPhase = Random::Float(0.0f, kPhaseEnd);
    return true;
}

void MovingSaw::Update(float dt) {
    Saw::Update(dt);
    if (!m_armed) return;
    // The divisor 3 (not 2) keeps the swing to two thirds of the width.
    const float offset =
        m_swingAmplitude * (static_cast<float>(std::sin(m_swingPhase * kPi - kPi / 2.0)) + 1.0f) / 3.0f;
    if (m_sawSprite != nullptr && m_context) {
        m_sawSprite->setPosition(engine::CCPoint(m_context->localPosition.x + offset, m_sawSprite->getPositionY()));
        if (m_arm) m_arm->construction->setPosition(m_sawSprite->getPosition());
    }
    MoveSensorTo(getPosition() + engine::CCPoint(offset, 0.0f));
    // The turn at either end shows on the step after the phase passed it.
    if (m_swingPhase > kPhaseEnd) {
        // Setting the phase back to the limit matters: left beyond it, the next step would flip
        // the direction again and the saw would stick.
        m_swingDirection = -m_swingDirection;
        m_swingPhase = kPhaseEnd;
    } else if (m_swingPhase < 0.0f) {
        m_swingDirection = -m_swingDirection;
        m_swingPhase = 0.0f;
    } else {
        m_swingPhase += m_swingDirection * dt;
    }
}

namespace {
const bool registered = MovingSaw::Register();
}  // namespace

}  // namespace game
