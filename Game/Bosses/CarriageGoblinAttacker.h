#pragma once
// The bomb goblin on the goblin carriage (enemy type 16): he sits behind the coach seat and throws
// bombs at the hero whenever the carriage orders him to. Every 6 to 12 seconds the end of a throw
// leaves a lit grenade in his hand, and his next throw is that grenade. The carriage places him,
// steps him and takes his wounds as its own; he never moves, blocks or counts as a kill himself.
#include <memory>
#include <vector>

#include "Game/Bosses/BombTracker.h"
#include "Game/Bosses/CarriageGoblin.h"
#include "Game/Enemies/RangedAttackType.h"

namespace game {

class GoblinCarriage;
class ParticleSystemQuad;

class CarriageGoblinAttacker : public CarriageGoblin {
public:
    static constexpr int kEnemyType = 16;
    static constexpr int kGrenadeOverlay = 4;    // asked for the grenade in his hand
    static constexpr int kGrenadeOverlayId = 2;  // the id its sprites carry
    static constexpr float kRange = 350.0f;      // design points

    static bool Register();

    CarriageGoblinAttacker(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context);
    ~CarriageGoblinAttacker() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    void SetupOutfit(FTCCharacter* figure) override;
    float GetAttackRange() override { return kRange; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override;
    void OnAnimationFrame(FTCCharacter* skeleton, int frame) override;
    std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) override;
    AttackTypes GetAttackTypes() override;
    bool CanFall() override { return false; }
    // He rides the carriage out of reach: the hero runs after it.
    bool StopsHero() override { return false; }
    bool AllowsAirAttack() override { return false; }
    void ResetToIdle() override;

    // The carriage takes him over: his hit points and damage come from its row.
    void Attach(GoblinCarriage* owner, int hitPoints, int damage);

    // --- What a test may read or force ---------------------------------------------------------
    bool IsGrenadeReady() const { return m_grenadeReady; }
    bool IsHoldingGrenade() const { return m_holdingGrenade; }
    void MakeGrenadeReady() { m_grenadeReady = true; }
    RangedAttackType* GetThrowA() const { return m_throwA; }
    RangedAttackType* GetThrowB() const { return m_throwB; }
    RangedAttackType* GetThrowGrenade() const { return m_throwGrenade; }
    const std::vector<std::unique_ptr<BombTracker>>& GetBombTrackers() const { return m_bombTrackers; }

protected:
    void PassBlow(int damage) override;
    const char* Role() const override { return "bomb"; }

private:
    void TakeGrenade();
    void ThrowGrenade();
    void DropGrenade();
    static void OnLaunched(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);
    static void OnHit(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);
    static void OnGrenadeRemoved(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);

    float m_grenadeTimer = 0.0f;
    bool m_grenadeReady = false;
    bool m_holdingGrenade = false;
    ParticleSystemQuad* m_handSparks = nullptr;  // retained
    engine::CCPoint m_handSparksOffset{10.0f, -5.0f};
    std::vector<std::unique_ptr<BombTracker>> m_bombTrackers;
    RangedAttackType* m_throwA = nullptr;  // owned by the attack state
    RangedAttackType* m_throwB = nullptr;
    RangedAttackType* m_throwGrenade = nullptr;
};

}  // namespace game
