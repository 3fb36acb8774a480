/*
 * Counts time up to a randomly drawn wait, plays a sound and draws the next wait.
 */
#include "Game/Level/Scene/LevelAmbience.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/Random.h"

namespace game {

void LevelAmbience::DrawFirstDelay() {
    // A delay of zero marks one not drawn yet.
    if (m_delay == 0.f) m_delay = Random::Float(1.f, 4.f);
}

void LevelAmbience::Step(float dt) {
    m_timer += dt;
    if (m_timer <= m_delay) return;
    m_delay = Random::Float(10.f, 20.f);
    m_timer = 0.f;
    if (m_sounds.empty()) return;
    const int index = Random::Int(0, static_cast<int32_t>(m_sounds.size()));
    // An index equal to the size plays nothing this round.
    if (index >= 0 && index < static_cast<int>(m_sounds.size()))
        SoundManager::Instance().PlayEffect(m_sounds[static_cast<size_t>(index)]);
}

}  // namespace game
