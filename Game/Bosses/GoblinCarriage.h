#pragma once
// The goblin carriage: an ogre coachman on a carriage that races ahead of the hero, with two
// goblins riding on it as enemies of their own. While the bomb goblin lives the carriage keeps its
// distance by a few driving states and orders him to throw; once he is dead the ogre throws bombs
// and grenades in bursts, and the hero can jump onto the seat and ride along fighting the
// coachman until he is thrown off; once both goblins are dead the carriage crashes and the ogre
// fights on foot, charging through the hero whenever the hero gets ahead. Blows on the goblins
// wear the carriage's own hit points down; it dies by whichever blow takes the last of them.
#include <map>
#include <memory>
#include <vector>

#include "Game/Assets/FTCSkeleton.h"
#include "Game/Bosses/BombTracker.h"
#include "Game/Bosses/Boss.h"
#include "Game/Enemies/RangedAttackType.h"

namespace game {

class CarriageGoblinAttacker;
class CarriageGoblinCoach;

// One driving state's band of distance to the hero, duration, speed and acceleration.
struct CarriageStateParams {
    int state = 0;
    float minDistance = 0.0f;  // design points: closer, it speeds away
    float maxDistance = 0.0f;  // further, it slows down
    float minDuration = 0.0f;  // seconds, of the timed states
    float maxDuration = 0.0f;
    float minSpeed = 0.0f;     // m/s
    float maxSpeed = 0.0f;
    float minAcceleration = 0.0f;  // the hardest braking
    float maxAcceleration = 0.0f;  // the hardest speeding up
};

class GoblinCarriage : public Boss {
public:
    enum CarriageState : int { Cruise = 0, Lash = 1, Wait = 2, LeaveState = 3, Boarding = 4, Riding = 5, ThrowOff = 6 };

    static constexpr int kGrenadeAttack = 0;  // attack ids of its row
    static constexpr int kChargeAttack = 3;
    static constexpr int kStrikeAttack = 4;
    static constexpr int kAttackerHitPoints = 5;
    static constexpr int kAttackerDamage = 6;
    static constexpr int kCoachHitPoints = 7;
    static constexpr const char* kSeatPart = "enemy_ogre_coach";
    static constexpr float kBoardingReach = 160.0f;  // design points from the carriage
    static constexpr float kFootSpeed = 5.0f;        // m/s
    static constexpr float kChargeSpeed = 17.0f;
    static constexpr float kChargeStart = 150.0f;    // design points the hero is ahead
    static constexpr float kChargeEnd = 300.0f;      // design points the ogre is ahead
    static constexpr float kRightMargin = 270.0f;    // design points it stays in play beyond the screen

    // Where the carriage's and its bomb goblin's throws stay in flight (world points).
    static engine::CCRect ThrowKeepArea();

    static bool Register();

    GoblinCarriage(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context);
    ~GoblinCarriage() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    void OnPreSolve(PhxEntity* other, b2Contact* contact) override;
    std::shared_ptr<FTCSettings> LoadSettings() override;
    float GetAttackRange() override { return 70.0f; }
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) override;
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override;
    void OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) override;
    void OnHealthChanged(const std::shared_ptr<AttackData>& attack, int damage, int hitPoints) override;
    void PlayHitSound() override;
    void PlayDeathSound() override;
    void PlayTauntSound() override;
    float GetMoveSpeed() override { return m_speed; }
    float GetMoveAnimationSpeed() override { return m_speed > 7.0f ? 10.0f : 3.3f; }
    bool IsFrozen() override { return !m_onFoot || m_charging || m_state == LeaveState; }
    // The ogre is fought where he stands only once he is on foot; the driving carriage is chased.
    bool StopsHero() override { return m_onFoot; }
    bool AllowsAirAttack() override { return m_onFoot; }
    bool BlocksOtherEnemies() override { return false; }
    void ResetToIdle() override;
    void Leave() override;

    // The goblins' blows reach the carriage: hit points, and the driving state.
    void OnAttackerHit(int damage);
    // True when the coachman may go back to his idle pose (no lash, no throw-off came of it).
    bool OnCoachHit(int damage);

    CarriageGoblinAttacker* GetAttacker() const { return m_attacker; }
    CarriageGoblinCoach* GetCoach() const { return m_coach; }
    float GetGrenadeFactor() const { return m_grenadeFactor; }

    // --- What a test may read or force ---------------------------------------------------------
    int GetState() const { return m_state; }
    void SetDrivingState(int state, float duration) {
        m_state = state;
        m_stateTimer = 0.0f;
        m_stateDuration = duration;
    }
    const std::map<int, CarriageStateParams>& GetStateParams() const { return m_stateParams; }
    float GetSpeed() const { return m_speed; }
    bool IsBoarding() const { return m_boarding; }
    bool IsOnBoard() const { return m_onBoard; }
    bool IsCrashed() const { return m_crashed; }
    bool IsOnFoot() const { return m_onFoot; }
    bool IsCharging() const { return m_charging; }
    bool HasChargeHit() const { return m_chargeHit; }
    int GetBurstLeft() const { return m_burstLeft; }
    PhxEntity* GetPlatform() const { return m_platform.get(); }
    PhxEntity* GetBoardingSensor() const { return m_boardingSensor.get(); }
    RangedAttackType* GetBombAttack() const { return m_bombAttack.get(); }
    RangedAttackType* GetGrenadeAttack() const { return m_grenadeAttack.get(); }
    const std::vector<std::unique_ptr<BombTracker>>& GetBombTrackers() const { return m_bombTrackers; }
    // The seat the goblins sit on and the hero rides (design points of the level).
    engine::CCPoint GetSeatPoint() const;
    // The next order to the bomb goblin and the next bomb come as soon as they may.
    void HurryOrders() { m_attackerOrderTimer = 100.0f; }
    void HurryBombs() {
        if (m_burstLeft < 1) m_burstLeft = 1;
        m_burstTimer = 100.0f;
    }

private:
    // The seat's point, and its part's rotation (degrees; 0 without the part).
    engine::CCPoint GetSeat(float& rotation) const;
    // A blow on a goblin wears the carriage's own hit points down.
    void Wound(int damage);
    bool AttackerAlive() const;
    bool CoachAlive() const;
    void Drive(float dt);
    void OrderAttacker(float dt);
    void UpdateBoarding(const engine::CCPoint& seat, float dt);
    void UpdateCrash(float dt);
    void UpdateBombs(float dt);
    void StrikeHero();
    void OnHeroBoarded();
    void OnTripFrame(void* sender, FTCAnimationEventArgs& args);
    void OnTripEnd(void* sender, FTCAnimationEventArgs& args);
    void SetBodyVelocity(float x);
    void SetPlaybackSpeed(float speed);
    void SetVisibleArea(bool crashed);
    std::shared_ptr<AttackData> HeroAttack(float damageFactor, float knockDown);
    static void OnBombLaunched(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);
    static void OnBombHit(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);
    static void OnGrenadeRemoved(void* target, RangedAttackType* sender, RangedAttackType::ProjectileEventArgs& args);

    CarriageGoblinAttacker* m_attacker = nullptr;  // child nodes: the node tree holds them
    CarriageGoblinCoach* m_coach = nullptr;
    engine::CCPoint m_attackerOffset{0.0f, 0.0f};
    engine::CCPoint m_coachOffset{0.0f, 0.0f};
    mutable FTCSkeleton::PartRef m_seatPart{kSeatPart};
    int m_state = Cruise;
    std::map<int, CarriageStateParams> m_stateParams;
    float m_speed = 0.0f;  // m/s, positive the way the hero runs
    float m_acceleration = 0.0f;
    std::unique_ptr<PhxEntity> m_platform;
    std::unique_ptr<PhxEntity> m_boardingSensor;
    bool m_sensorTouched = false;  // the hero touched the sensor during the physics step
    float m_stateTimer = 0.0f;
    float m_stateDuration = 0.0f;
    int m_coachHits = 0;
    int m_attackerHits = 0;
    int m_lashTarget = 0;
    bool m_boarding = false;
    bool m_onBoard = false;
    bool m_jumpedOff = false;
    engine::CCPoint m_heroStart{0.0f, 0.0f};    // metres
    engine::CCPoint m_sensorStart{0.0f, 0.0f};  // metres
    float m_boardingTimer = 0.0f;
    float m_strikeFactor = 0.0f;
    float m_throwOffTimer = 0.0f;
    bool m_crashed = false;
    bool m_onFoot = false;
    bool m_crashSoundPlayed = false;
    float m_crashTimer = 0.0f;
    bool m_charging = false;
    bool m_chargeHit = false;
    float m_chargeFactor = 0.0f;
    float m_attackerOrderTimer = 0.0f;
    std::vector<std::unique_ptr<BombTracker>> m_bombTrackers;
    std::unique_ptr<RangedAttackType> m_bombAttack;
    std::unique_ptr<RangedAttackType> m_grenadeAttack;
    float m_burstTimer = 0.0f;
    int m_burstLeft = 0;
    float m_grenadeFactor = 0.0f;
};

}  // namespace game
