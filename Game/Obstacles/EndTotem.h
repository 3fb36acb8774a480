#pragma once
// The totem that ends a level: a heel, a black column and a head on the segment's layer, with the
// zone's particles on its head. It watches the hero's distance: within 400 points it calms every
// enemy, within 64 it stops the hero; once he stands still he touches it, and at frame 30 of his
// touch the totem either teleports him out and completes the level (adventure, or survival with the
// boss killed: the totem is "active", its particles show) or strikes him down with lightning.
// It has no box and no sensors for the hero; its own sensor reacts to nothing. As the attacker it
// names itself in the blow that kills the hero; as a pauseable it holds the hero's fade-out while
// the level is paused.
#include <memory>
#include <optional>

#include "Game/Characters/IAttacker.h"
#include "Game/Foundation/IPauseable.h"
#include "Game/Obstacles/Obstacle.h"

namespace game {

class FTCCharacter;
class IObstacleWorld;
class ParticleSystemQuad;
struct FTCAnimationEventArgs;
struct FTCAnimationHandle;

class EndTotem : public Obstacle, public IAttacker, public IPauseable {
public:
    static constexpr int kKindId = 19;
    static constexpr float kCalmDistance = 400.0f;  // design points
    static constexpr float kStopDistance = 64.0f;
    static constexpr int kTouchFrame = 30;
    static constexpr int kLightningFrame = 2;
    static constexpr int kTeleportFrame = 4;
    static constexpr int kLayerDepth = 1;  // on the segment's tile layer
    static constexpr int kEffectDepth = 4;  // on the level's object layer

    // Stands at the back of the pause registry from construction to destruction.
    explicit EndTotem(std::unique_ptr<ObstacleContext>& context);
    ~EndTotem() override;
    static int Register();

    bool init() override;
    // Also the head, the column, the particles (level coordinates) and the effect.
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    // Takes the head, the column, the particles and the effect away with the heel.
    void OnRemove() override;

    // Shows or hides the particles; the last value given also says whether the totem is active.
    void SetParticlesVisible(bool visible);

    // Frame callbacks of the hero's touch and of the effect's two animations.
    void TouchAnim_AnimationFrame(void* sender, FTCAnimationEventArgs& args);
    void LightningAnim_AnimationFrame(void* sender, FTCAnimationEventArgs& args);
    void TeleportAnim_AnimationFrame(void* sender, FTCAnimationEventArgs& args);

    // What the struck hero learns of his killer: no damage, no block stops it, a push of (2, 4).
    int GetDamage() override { return 0; }
    engine::CCPoint GetPosition() override { return getPosition(); }
    bool IgnoresBlock() override { return true; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData&) override { return b2Vec2(2.0f, 4.0f); }

    // Once the strike or the fade-out has begun: the hero's figure stops with the first pause and
    // goes on with the last resume.
    void Pause() override;
    void Resume() override;

    bool IsActive() const { return m_particlesVisible; }
    bool IsHeroStopRequested() const { return m_stopRequested; }
    bool IsTouchStarted() const { return m_touchStarted; }
    bool IsTouchFrameHandled() const { return m_touchFrameHandled; }
    bool IsEffectFrameHandled() const { return m_effectFrameHandled; }
    bool AreEnemiesCalmed() const { return m_enemiesCalmed; }
    ParticleSystemQuad* GetParticles(int index) const { return index == 0 ? m_particles[0] : m_particles[1]; }
    FTCCharacter* GetEffect() const { return m_effect; }
    engine::CCSprite* GetHead() const { return m_head; }
    engine::CCSprite* GetColumn() const { return m_base; }
    PhxEntity* GetSensor() const { return m_sensor.get(); }
    const engine::CCPoint& GetHeadOffset() const { return m_headOffset; }

private:
    void CreateParticles(float x0, float headY, float headHeight);
    // The hero's touch reached its frame: the teleport or the lightning begins.
    void OnTouched(IObstacleWorld& world);
    // The lightning's blow: the hero's death, with the totem named as his killer.
    void StrikeDown(IObstacleWorld& world);
    // The hero fades out, stays unseen a moment, and the level is completed.
    void TakeHeroAway(IObstacleWorld& world);
    // The hero's touch animation no longer calls back into this totem.
    void ForgetTouch();

    engine::CCSprite* m_head = nullptr;  // owned by the batch node
    engine::CCSprite* m_base = nullptr;
    engine::CCPoint m_headOffset{0.0f, 0.0f};  // design points from the placement position
    engine::CCPoint m_baseOffset{0.0f, 0.0f};
    engine::CCPoint m_particleOffsets[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    ParticleSystemQuad* m_particles[2] = {nullptr, nullptr};  // retained
    bool m_particlesVisible = false;
    bool m_touchFrameHandled = false;
    bool m_effectFrameHandled = false;
    bool m_stopRequested = false;
    bool m_touchStarted = false;
    FTCCharacter* m_effect = nullptr;  // retained
    std::unique_ptr<PhxEntity> m_sensor;
    bool m_enemiesCalmed = false;
    FTCAnimationHandle* m_touchHandle = nullptr;  // the hero's, while it may still call back
};

}  // namespace game
