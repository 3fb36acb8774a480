#pragma once
// The smasher (kind 0, "smasher"): a ram that rises slowly and drops fast, over and over, between two
// animated side arms. Its zone travels with it and strikes a living character once with a knock-down;
// every landing thuds and shakes the camera. For half a second after a hit the ram turns solid
// against the victim's ragdoll bones and leaves a print of the face that struck; the crushing face,
// while the ram falls, throws the body down. A ram reaching the top with a victim pending waits
// there until 2 s after the hit.
#include <memory>

#include "Game/Traps/RotatingTrap.h"

namespace game {

class Smasher : public Trap {
public:
    static constexpr int kKind = KindSmasher;
    static constexpr int kArmKey = -1;  // the smashers' own arms in the rotating traps' pool
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kTravel = 150.0f;  // design points, times the screen's vertical scale
    static constexpr float kKnockDown = 0.5f;
    static constexpr float kSolidSeconds = 0.5f;
    static constexpr float kCrushSolidSeconds = 0.05f;
    static constexpr float kForgetSeconds = 2.0f;

    using Trap::Trap;
    ~Smasher() override;
    static bool Register();

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    void OnRemove() override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    // "up" starts at the top, "mup" half-way up, "random" anywhere on the rise.
    void SetSegmentProperty(const std::string& value) override;
    std::optional<b2Vec2> GetPushVelocity(const AttackData&) override { return m_hitImpulse; }
    void SetArmed(bool armed) override;
    void OnPause(bool paused) override;
    void OnResume(bool running) override;

    // The builder of a smasher's arm: a start piece and three pieces, the last one turned over.
    static void BuildArm(Chain& arm, int key);

    engine::CCSprite* GetRam() const { return m_sprite; }
    PhxEntity* GetRamEntity() const { return m_entity.get(); }
    PhxEntity* GetRamTriggerEntity() const { return m_ramTriggerEntity.get(); }
    Chain* GetArm(int index) const { return index == 0 ? m_leftArm.get() : m_rightArm.get(); }
    bool IsRising() const { return m_rising; }
    bool IsStopped() const { return m_stopped; }
    bool IsCrushed() const { return m_crushed; }
    // The ram's rest point inside the segment's layer, where it lands.
    engine::CCPoint GetRestPosition() const;

private:
    void BuildArms();
    void SetupArm(Chain* arm);
    void OnTop();
    void OnLanded();
    void SetStopped(bool stopped);
    static void SetArmReversed(Chain* arm, bool reversed);

    bool m_bloodShown = false;
    bool m_crushed = false;
    bool m_rising = true;
    bool m_stopped = false;
    std::unique_ptr<PhxEntity> m_ramTriggerEntity;
    b2Vec2 m_hitImpulse{0.0f, 0.0f};
    engine::CCAction* m_cycle = nullptr;  // the endless rise and drop, held by the action manager
    std::unique_ptr<Chain> m_leftArm;
    std::unique_ptr<Chain> m_rightArm;
    engine::CCPoint m_leftArmOffset{0.0f, 0.0f};
    engine::CCPoint m_rightArmOffset{0.0f, 0.0f};
    float m_phaseProgress = 0.0f;
    float m_phaseTime = 0.0f;
    bool m_pausedByRegistry = false;
};

}  // namespace game
