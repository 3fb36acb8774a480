#pragma once
// The common base of the hero and every enemy and boss: a game object shown as an animated
// skeleton that runs a state machine of states, plays named animation variants, offers hit zones
// to attackers, owns a ragdoll and a small ground probe, and shows hit effects and nodes that
// follow it on screen.
//
// States change the character's state only through SetState (at once, judged by the current
// state) and QueueState (at the next state-machine update, which the kinds' own Update runs).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Characters/AttachedNode.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/CharacterAnimation.h"
#include "Game/Characters/CharacterEffect.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Characters/IAttacker.h"
#include "Game/Characters/IRagdollOwner.h"
#include "Game/Characters/StateMachine.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Physics/GameObject.h"

namespace game {

class BodyDesc;
class PhxEntity;
class RagdollDesc;

class CharacterBase : public GameObject, public IAttacker, public IRagdollOwner {
public:
    // name: the skeleton name ("hero", an enemy kind's skeleton); enemy selects the enemy
    // collision category of the probes and unmirrored effects; a preloading character only puts
    // its skeleton into the cache (its init answers false).
    CharacterBase(const std::string& name, BatchNodeLayer* layer, bool enemy, bool preload);
    ~CharacterBase() override;

    // Skeleton, ragdoll, ground probe and effect names; false when the node's init fails and
    // always for a preloading character.
    bool init() override;
    // Also keeps the size in metres and rebuilds the body (CreatePhysics).
    void setContentSize(const engine::CCSize& size) override;
    // One level step (seconds): the ragdoll or else the animation, then the attached nodes and
    // effects. The state machine is stepped by the kinds.
    void Update(float dt) override;

    // --- Hooks of the kinds, with their defaults ------------------------------------------------
    virtual void CreatePhysics() {}
    virtual std::shared_ptr<FTCSettings> LoadSettings() { return nullptr; }
    virtual void SetupOutfit(FTCCharacter* skeleton) {}
    // The ragdoll has faded away: releases it and fades the attached nodes out over 0.5 s.
    virtual void Disappear();
    // The zone this character aims at on the target: a random one of the zones it has the
    // attacker animation for, else the target's torso zone, else none.
    virtual const TargetZone* SelectTargetZone(CharacterBase* target);
    virtual float GetAttackRange() { return 35.0f; }  // design points
    virtual float GetMinDistance() { return 10.0f; }  // design points
    virtual void OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) = 0;
    bool IgnoresBlock() override { return false; }
    engine::CCPoint GetPosition() override { return getPosition(); }
    // Once a blow's damage is known (hit points, whether a block stopped it).
    virtual void OnDamaged(int damage, bool blocked) {}
    std::optional<b2Vec2> GetPushVelocity(const AttackData& attack) override { return std::nullopt; }
    virtual float GetRangeFactor() { return 1.0f; }
    virtual engine::CCPoint GetAttackOffset() { return engine::CCPoint(0.0f, 0.0f); }
    // What the skeleton reports (see SkeletonDelegate for how its calls arrive).
    virtual void OnLoaded(FTCCharacter* skeleton) {}
    virtual void OnReserved(FTCCharacter* skeleton) {}
    virtual void OnAnimationEnd(FTCCharacter* skeleton, const std::string& animation) {}
    virtual void OnAnimationStart(FTCCharacter* skeleton, const std::string& animation);
    virtual void OnAnimationFrame(FTCCharacter* skeleton, int frame) {}
    virtual void OnAnimationLoop(FTCCharacter* skeleton, const std::string& animation) {}
    // Lets the kind edit the copy of the ragdoll description before the bones are built.
    void PrepareRagdoll(unsigned mode, RagdollDesc& description) override {}
    // The push of a blow on the ragdoll (N·s) and the bone it lands on (the root by default).
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    b2Vec2 AdjustHitImpulse(const AttackData& attack, const b2Vec2& impulse) override { return impulse; }
    // The ground probe's body: a box 0.3 tile sizes on each side of its centre, meeting the ground.
    virtual std::unique_ptr<BodyDesc> CreateSensor();
    virtual std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) { return nullptr; }
    virtual void OnOverlayApplied(int overlayId, const std::vector<std::shared_ptr<SpriteOverlay>>& overlays) {}
    // The character's main body; may be null.
    virtual b2Body* GetBody() = 0;

    // --- Setup -----------------------------------------------------------------------------------
    // Loads the effect skeleton into the cache (menu loading), so effects never read files in play.
    static void PreloadEffects();
    // Dresses the skeleton in the frames whose names start with `skin`.
    void SetSkin(const std::string& skin);
    // Adds the overlays the kind gives for the id (CreateOverlay) and tells it (OnOverlayApplied).
    void ApplyOverlay(int overlayId);
    // Shows the weapon part (when it has a frame to show) and hides the overlays of id 2, the
    // weapon carried on the back, or the other way round. Nothing without a weapon part.
    void SetWeaponVisible(bool visible);
    bool IsWeaponVisible() const { return m_weaponVisible; }
    const std::string& GetWeaponPartName() const { return m_weaponPartName; }

    // --- States ------------------------------------------------------------------------------------
    // The immediate change; true when accepted (also for an allowed id without a filed state).
    bool SetState(CharacterStateId id, const std::shared_ptr<void>& data = nullptr);
    // Applied at the character's next state-machine update.
    void QueueState(CharacterStateId id, const std::shared_ptr<void>& data = nullptr);
    // Offers the event to the current state; true when it used it.
    bool SetEvent(CharacterEvents event);
    CharacterStateId GetCurrentStateId() const { return m_stateMachine.GetCurrentStateId(); }
    CharacterFSMState* GetCurrentState() const { return m_stateMachine.GetCurrentState(); }
    StateMachine& GetStateMachine() { return m_stateMachine; }

    // --- Animations ------------------------------------------------------------------------------
    using AnimationTable = std::map<CharacterAnimationId, std::vector<std::shared_ptr<CharacterAnimation>>>;
    // The variants the init of one class of characters added, in order, and the table they made.
    // Every enemy of a kind adds the same ones: a later one whose adds match the record one by one
    // shares the table (and the variants, which nothing changes) instead of building its own; at
    // the first add that differs it takes its own copy of what it matched so far.
    struct AnimationRecord {
        std::vector<std::shared_ptr<CharacterAnimation>> adds;
        std::shared_ptr<AnimationTable> table;  // null until a character filled the record
    };
    // Before init, with no animation added yet: follow the record once it is filled, else fill it
    // when the init has succeeded (SettleAnimations).
    void ShareAnimations(AnimationRecord& record);
    // After a successful init: takes the shared table, or fills the record.
    void SettleAnimations();
    // Appends a variant to the id's list.
    std::shared_ptr<CharacterAnimation> AddAnimation(CharacterAnimationId id, const std::string& name,
                                                     int hitFrame = 0, float reach = 0.0f);
    // Replaces every variant of the id by this one.
    std::shared_ptr<CharacterAnimation> SetAnimation(CharacterAnimationId id, const std::string& name,
                                                     int hitFrame = 0, float reach = 0.0f);
    bool HasAnimation(CharacterAnimationId id) const;
    // A variant drawn uniformly; empty when the id has none.
    std::shared_ptr<CharacterAnimation> GetRandomAnimation(CharacterAnimationId id) const;
    // Plays a random variant of the id. With FTCCharacter::kKeepWhenSame, a running variant of the
    // id goes on and its handle is returned. Null when the id has no variant or there is no skeleton.
    FTCAnimationHandle* PlayAnimation(CharacterAnimationId id, int flags = 0, float blendTime = 0.0f,
                                      const engine::CCPoint& offset = engine::CCPoint(0.0f, 0.0f), int startFrame = 0);
    // Plays the variant; its handle carries the variant as its data.
    FTCAnimationHandle* PlayAnimationVariant(const std::shared_ptr<CharacterAnimation>& variant, int flags = 0,
                                             float blendTime = 0.0f,
                                             const engine::CCPoint& offset = engine::CCPoint(0.0f, 0.0f),
                                             int startFrame = 0);
    // The hit frame of the id's first variant of that name; 0 when there is none.
    int GetAnimationHitFrame(CharacterAnimationId id, const std::string& name) const;
    int GetAnimationHitFrame(const std::shared_ptr<CharacterAnimation>& variant) const;
    const AnimationTable& GetAnimations() const { return Animations(); }

    // --- Target zones ------------------------------------------------------------------------------
    // The zone's part is looked up in the skeleton now (none when missing; the zone still counts).
    void AddTargetZone(int zone, const std::string& partName, float damageFactor,
                       CharacterAnimationId attackerAnimationId);
    const std::vector<std::unique_ptr<TargetZone>>& GetTargetZones() const { return m_targetZones; }

    // --- Physics -----------------------------------------------------------------------------------
    // While on, the ground probe follows the main body every frame and its touches of the ground
    // reach the current state as GroundContact; switching off lets the follower end itself.
    void SetGroundProbeActive(bool active);
    bool IsGroundProbeActive() const { return m_groundProbeActive; }
    PhxEntity* GetGroundProbe() const { return m_groundProbe.get(); }
    // The node moves to the main body, and the main body to the node (angle 0).
    void SyncNodeToBody();
    void SyncBodyToNode();
    // Moves the character 40 points left of the destination (lowered by its own height when
    // asked): a ragdoll moves as a whole; otherwise the body moves, stops falling and the
    // character changes to the move state.
    void TeleportTo(engine::CCNode* destination, bool lowerPlacement = false);
    // The content size in metres.
    const engine::CCSize& GetSizeInMetres() const { return m_sizeInMetres; }

    // --- Ragdoll -----------------------------------------------------------------------------------
    // Flags: CharacterRagdoll::kModeDeath after death, kModeHit after a hit, kModeOther otherwise.
    void StartRagdoll(unsigned mode);
    void ApplyRagdollHit(const std::shared_ptr<AttackData>& attack, bool fatal);
    CharacterRagdollBone* GetRagdollBone(const std::string& partName) const;
    CharacterRagdollBone* GetRagdollRoot() const;
    bool IsRagdollActive() const;
    // Ends the ragdoll; the character changes to the standing-up state with the value.
    void StandUp(float value);
    // Drags the ragdoll toward a point of the game layer (design points); not while dead.
    void DragRagdoll(const engine::CCPoint& point);
    void StopRagdollDrag();
    CharacterRagdoll* GetRagdoll() const { return m_ragdoll.get(); }
    // Blows of characters and traps push a ragdoll half as hard as others.
    static b2Vec2 ScaleRagdollImpulse(const AttackData& attack, const b2Vec2& impulse);

    // --- Effects and attached nodes ------------------------------------------------------------
    // A new effect sprite in the character's batch layer, one z above the skeleton.
    std::shared_ptr<CharacterEffect> CreateEffect();
    // Plays the effect animation once near the blow's point, snapped to the nearest skeleton part.
    void PlayEffect(const std::shared_ptr<AttackData>& attack, const std::string& effectName, float scale,
                    float offsetFactor);
    void ShowBloodEffect(const std::shared_ptr<AttackData>& attack);
    // "immortal_a" instead while the hero is immortal.
    void ShowBlockEffect(const std::shared_ptr<AttackData>& attack);
    void UpdateEffects(float dt);
    // Keeps the node in the level's HUD layer over the character, `offset` design points away
    // (scaled to the screen); `update` runs every step after the node moved, `removal` when the
    // character removes it. Returns the node.
    engine::CCNode* AttachNode(engine::CCNode* node, const engine::CCPoint& offset,
                               AttachedNode::Callback update = nullptr, AttachedNode::Callback removal = nullptr);
    void UpdateAttachedNodes(float dt);
    const std::vector<std::shared_ptr<CharacterEffect>>& GetEffects() const { return m_effects; }
    const std::vector<std::unique_ptr<AttachedNode>>& GetAttachedNodes() const { return m_attachedNodes; }
    const std::vector<std::string>& GetBloodEffectNames() const { return *m_bloodEffectNames; }
    const std::vector<std::string>& GetBlockEffectNames() const { return *m_blockEffectNames; }

    // --- What the character is ---------------------------------------------------------------------
    const std::string& GetCharacterName() const { return m_name; }
    bool IsEnemy() const { return m_enemy; }
    bool IsPreload() const { return m_preload; }
    // Set when the character dies; "alive" means not set.
    bool IsDead() const { return m_dead; }
    void SetDead(bool dead) { m_dead = dead; }
    // Unique per character: the first character made gets 1; 0 until init.
    int GetCharacterId() const { return m_characterId; }
    FTCCharacter* GetSkeleton() const { return m_skeleton; }

    // --- What the ragdoll needs of its character -----------------------------------------------------
    FTCCharacter* GetRagdollFigure() const override { return m_skeleton; }
    engine::CCNode* GetRagdollNode() override { return this; }
    b2Body* GetRagdollMainBody() const override;
    IContactListener* GetRagdollContactListener() override { return this; }
    std::shared_ptr<FTCSettings> LoadRagdollSettings() override { return LoadSettings(); }
    std::string GetRagdollTypeName() const override { return GetName(); }
    std::string GetRagdollFigureName() const override { return m_name; }
    std::string GetRagdollAnimationName() const override;
    bool IsRagdollOwnerEnemy() const override { return m_enemy; }
    bool IsRagdollOwnerDead() const override { return m_dead; }
    // Final: the step asks the state machine itself (Update).
    bool IsRagdollOwnerLying() const final { return GetCurrentStateId() == CharStateRagdoll; }
    void DisappearFromRagdoll() override { Disappear(); }
    void OnRagdollStoodUp(const std::shared_ptr<StandingUpData>& data) override;

protected:
    // The skeleton's reports. Its start-of-animation entry re-applies the stored weapon
    // visibility itself; the other entries call the character's hooks.
    class SkeletonDelegate final : public FTCCharacterDelegate {
    public:
        explicit SkeletonDelegate(CharacterBase& owner) : m_owner(owner) {}
        void OnLoaded(FTCCharacter* skeleton) override { m_owner.OnLoaded(skeleton); }
        void OnReserved(FTCCharacter* skeleton) override { m_owner.OnReserved(skeleton); }
        void OnAnimationEnd(FTCCharacter* skeleton, const std::string& name) override {
            m_owner.OnAnimationEnd(skeleton, name);
        }
        void OnAnimationStart(FTCCharacter* skeleton, const std::string& name) override {
            m_owner.SetWeaponVisible(m_owner.m_weaponVisible);
        }
        void OnAnimationFrame(FTCCharacter* skeleton, int frame) override { m_owner.OnAnimationFrame(skeleton, frame); }
        void OnAnimationLoop(FTCCharacter* skeleton, const std::string& name) override {
            m_owner.OnAnimationLoop(skeleton, name);
        }

    private:
        CharacterBase& m_owner;
    };

    // The table as it stands; while following a record, the part of it matched so far.
    const AnimationTable& Animations() const {
        return m_animationRecord != nullptr && m_recording == nullptr ? FollowedAnimations() : *m_animations;
    }
    const AnimationTable& FollowedAnimations() const;
    // Ends following the record, keeping what was matched.
    void StopFollowingAnimations();
    // Own table, copied first when it is shared.
    AnimationTable& WritableAnimations();

    void CreateGroundProbe();
    // The probe touched the ground: the current state hears GroundContact.
    void OnGroundContact();
    // Each frame while scheduled: the probe follows the main body, or is switched off and the
    // follower unschedules itself.
    void FollowGroundProbe(float dt);

    // Declared in the reverse of the order they are destroyed in.
    std::shared_ptr<AnimationTable> m_animations;  // shared (with a record or an empty table) unless sole owner
    AnimationRecord* m_animationRecord = nullptr;  // followed, or filled when m_recording is set
    size_t m_animationsFollowed = 0;               // the record's adds matched so far
    std::unique_ptr<std::vector<std::shared_ptr<CharacterAnimation>>> m_recording;  // this init's adds
    std::vector<std::unique_ptr<TargetZone>> m_targetZones;
    std::string m_name;
    bool m_preload;
    engine::CCSize m_sizeInMetres{0.0f, 0.0f};
    bool m_enemy;
    // Held in place: its current state, then what the step reads of the character, follow on.
    StateMachine m_stateMachine;
    FTCCharacter* m_skeleton = nullptr;  // retained; also the game object's sprite
    std::unique_ptr<CharacterRagdoll> m_ragdoll;
    bool m_dead = false;
    bool m_groundProbeActive = false;
    bool m_weaponVisible = false;
    int m_characterId = 0;
    // Both lists are emptied by the destructor itself.
    std::vector<std::shared_ptr<CharacterEffect>> m_effects;
    std::vector<std::unique_ptr<AttachedNode>> m_attachedNodes;
    std::unique_ptr<PhxEntity> m_groundProbe;
    // Every character's init points them at the same tables; none before.
    const std::vector<std::string>* m_bloodEffectNames;
    const std::vector<std::string>* m_blockEffectNames;
    std::string m_weaponPartName;
    SkeletonDelegate m_skeletonDelegate{*this};
};

}  // namespace game
