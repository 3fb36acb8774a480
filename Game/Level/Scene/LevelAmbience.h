#pragma once
// The zone's ambient sounds: one of them, drawn at random, plays every 10 to 20 s of the run, the
// first 1 to 4 s after the gameplay layer comes.
#include <string>
#include <vector>

namespace game {

class LevelAmbience {
public:
    // By name without ".mp3".
    void AddSound(const std::string& name) { m_sounds.push_back(name); }
    const std::vector<std::string>& GetSounds() const { return m_sounds; }
    // Draws the wait for the first sound, unless one is drawn already.
    void DrawFirstDelay();
    void Step(float dt);

private:
    std::vector<std::string> m_sounds;
    float m_timer = 0.f;  // seconds
    float m_delay = 0.f;  // seconds
};

}  // namespace game
