#pragma once
// The hero: the one character the player steers. Beyond the character base he owns two bodies
// (the tall run body and the low, wide slide body, one of them active), his strike mechanics
// (cooldown, chaining once a blow has landed, the blow on the animation's hit frame, the push of a
// clean blow), the resolution of every blow that reaches him (immortality, block, damage, death,
// knock-down) and the shimmering immortality effect drawn behind him.
//
// Units: bodies in metres (y up), node positions, ranges and reaches in design points, times in
// seconds. W and H are the tile width and height in metres of the segment built last.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "Game/Characters/CharacterBase.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

class BodyDesc;
class FTCSprite;
class RagdollDesc;
struct AttackData;
struct CharacterRagdollBone;
struct FTCAnimationEventArgs;
class IFallState;
struct OverlaySettings;

class Character : public CharacterBase {
public:
    static constexpr float RunSpeed = 8.0f;             // metres per second, set by init
    static constexpr float AttackRange = 45.0f;         // design points
    static constexpr float ImmortalityScale = 2.5f;
    static constexpr float FootingTolerance = 0.2f;     // metres between the bottoms of hero and enemy boxes
    static constexpr float EnemyMargin = 20.0f;         // design points left of an enemy's position
    static constexpr float ProjectileHitDrop = 10.0f;   // design points below a projectile
    static constexpr float AttackBlend = 0.01f;         // seconds
    static constexpr int AttackSoundCount = 6;          // the first entries of the sword swing list

    // A corner cut of a bevelled box: corner index (0 upper left, 1 lower left, 2 lower right,
    // 3 upper right) and the cut's size in metres.
    using Bevel = std::pair<int, float>;

    explicit Character(BatchNodeLayer* layer);
    ~Character() override;

    // Two-phase creation: constructed, initialised, autoreleased; null when init fails.
    static Character* create(BatchNodeLayer* layer);

    // --- Building ---
    bool init() override;
    std::shared_ptr<FTCSettings> LoadSettings() override;
    // Dresses the figure in the equipped outfit and puts the sword on his back.
    void SetupOutfit(FTCCharacter* skeleton) override;
    // Only overlay 2 (the sword carried on the back) exists.
    std::shared_ptr<OverlaySettings> CreateOverlay(int id) override;
    // The sword rides on the forearm, flies free on death, or is absent when sheathed.
    void PrepareRagdoll(unsigned flags, RagdollDesc& description) override;
    // The ground probe: a thin box turned by 10 radians, off-centre (tile-width units).
    std::unique_ptr<BodyDesc> CreateSensor() override;
    // Adds a polygon fixture cut at the given corners (vertices counter-clockwise, radius 0.01)
    // and makes it the description's current fixture.
    static void AddBevelledBox(BodyDesc& description, float halfWidth, float halfHeight,
                               const std::vector<Bevel>& bevels, const b2Vec2& centre);
    // Sizes the hero from the tile size of the segment built last and builds his run body (active)
    // and slide body (inactive).
    void CreateBodies();
    // Builds the states in the hero's order; the start-of-run state is current, not entered.
    void CreateStates();

    // --- Per step ---
    void Update(float dt) override;
    std::string GetName() const override { return "CharacterBase::Character"; }

    // --- Bodies and position ---
    // The run body while it is active, else the slide body. Final and inline: the hero's step and
    // his states ask it several times a step.
    b2Body* GetBody() final {
        if (m_runBody && m_runBody->IsActive()) return m_runBody->GetBody();
        return m_slideBody ? m_slideBody->GetBody() : nullptr;
    }
    // 0 run body, 1 slide body, 2 the ragdoll's trigger sensor; null for any other index.
    PhxEntity* GetPhysicsEntity(int index) const;
    void UseSlideBody();
    void UseRunBody();
    // Whether the current body's first Box2D fixture overlaps the box (metres, edges touching count).
    bool OverlapsAABB(const b2AABB& box);
    // The point the camera follows (design points): the torso while lying as a ragdoll, else the body.
    engine::CCPoint GetFocusPosition();
    // The figure's position plus its torso part's (design points).
    engine::CCPoint GetTorsoPosition();
    // Where the camera holds the hero in the view (design points).
    const engine::CCPoint& GetCameraAnchor() const { return m_cameraAnchor; }
    float GetRunSpeed() const { return m_runSpeed; }
    void SetRunSpeed(float speed) { m_runSpeed = speed; }
    // Set by a boss while it holds the hero; the battle-idle state stays engaged meanwhile.
    bool IsHeldByBoss() const { return m_heldByBoss; }
    void SetHeldByBoss(bool held) { m_heldByBoss = held; }

    // --- Contacts, blows, damage ---
    void OnPreSolve(PhxEntity* other, b2Contact* contact) override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    // False while climbing, resurrecting or immortal.
    bool IsVulnerable();
    // The current state as a state that knows whether he stands on the ground, or null. Asked for
    // every contact with an enemy: the cast is made once per state (the machine keeps its states
    // as long as the hero lives).
    IFallState* GetCurrentFallState() {
        CharacterFSMState* state = GetCurrentState();
        if (state != m_fallCastOf) CastFallState(state);
        return m_fallState;
    }
    void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& data) override;
    // The damage the hero deals this run (also his answer as an attacker).
    int GetDamage() override;
    // The bone a blow throws and its impulse; may break joints on a fatal blow of a trap.
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    float GetAttackRange() override { return AttackRange; }

    // --- Immortality effect ---
    void UpdateImmortalityEffect();
    // Every step: while he is not immortal and no shimmer shows, nothing to do, asked inline.
    void UpdateImmortalityEffect(bool immortal) {
        if (immortal || (m_immortalitySprites[0] != nullptr && m_immortalitySprites[0]->isVisible()))
            ShowImmortalityEffect(immortal);
    }
    void PulseImmortalityEffect();
    void AnimateImmortalityEffect();
    // Stops the shimmer and fades the sprites out (end of the level).
    void HideImmortalityEffect();

    // --- Strikes ---
    // Starts a strike with the open or the guarded animation id; true when it started.
    bool StartAttack(int openAnimationId, int guardedAnimationId, const b2Vec2& push, std::function<void()> completion);
    // Not attacking and the cooldown has run out.
    bool CanAttack() const { return !m_attacking && m_attackCooldown <= 0.0f; }
    // Attacking and the running strike has dealt its blow (a new strike may chain).
    bool HasAttackHit() const { return m_attacking && m_attackHasHit; }
    // Cuts a strike short without its completion; the cooldown restarts.
    void FinishAttack();
    // Frame and end callbacks of the strike animation.
    void OnAttackFrame(void* sender, FTCAnimationEventArgs& event);
    void OnAttackEnd(void* sender, FTCAnimationEventArgs& event);
    void OnAttackEnd();

    bool IsAttacking() const { return m_attacking; }
    float GetAttackCooldown() const { return m_attackCooldown; }
    bool WasTargetOpen() const { return m_targetWasOpen; }
    int GetAttackHitFrame() const { return m_hitFrame; }
    const b2Vec2& GetAttackPush() const { return m_attackPush; }

protected:
    // Seconds of cooldown after a strike: 10 / agility × 0.25.
    static float AttackCooldownTime();
    void ResolveEnemyContact(CharacterBase* enemy, b2Contact* contact);
    void CastFallState(CharacterFSMState* state);
    // Shows and places the shimmer while immortal, else hides it.
    void ShowImmortalityEffect(bool immortal);

    // What his step and his running states read lie together. The destructor releases the
    // bodies itself.
    std::unique_ptr<PhxEntity> m_runBody;
    std::unique_ptr<PhxEntity> m_slideBody;
    engine::CCSprite* m_immortalitySprites[2] = {nullptr, nullptr};  // held by the batch layer
    float m_runSpeed = 0.0f;
    float m_attackCooldown = 0.0f;
    bool m_attackHasHit = false;
    bool m_attacking = false;
    bool m_targetWasOpen = false;
    bool m_heldByBoss = false;
    int m_hitFrame = 0;
    CharacterFSMState* m_fallCastOf = nullptr;  // the state m_fallState was cast from
    IFallState* m_fallState = nullptr;
    engine::CCPoint m_cameraAnchor{0.0f, 0.0f};
    b2Vec2 m_attackPush{0.0f, 0.0f};
    std::function<void()> m_attackCompletion;
    FTCSprite* m_torsoPart = nullptr;  // not owned; looked up on first use
    FTCSkeleton::PartRef m_focusTorso{"hero_torso"};
    float m_immortalityScale = ImmortalityScale;
    engine::CCPoint m_immortalityOffset{0.0f, 12.0f};
};

}  // namespace game
