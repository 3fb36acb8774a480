#pragma once
// The ragdoll of a character: while the character lies knocked down or dead, every bone of its
// skeleton is a small Box2D box, the boxes are tied by limited revolute joints and the figure's
// parts follow the boxes instead of the animation.
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "Engine/engine.h"
#include "Game/Characters/IRagdollOwner.h"
#include "Game/Characters/RagdollDesc.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/RagdollBone.h"

namespace game {

class FTCSprite;

// Entry data of the standing-up state.
struct StandingUpData {
    FTCSprite* rootPart = nullptr;  // the root bone's figure part; not owned
    float value = 0.0f;             // the knock-down value the character stood up with
};

struct CharacterRagdollBone {
    // What the lying step reads of every bone comes first.
    FTCSprite* part = nullptr;        // owner figure's part; not owned
    engine::CCPoint offset;           // design points; x negated when built facing left
    // One entry per attached part, measured in the reference pose.
    std::vector<FTCSprite*> attachedParts;
    RagdollBone physics;              // entity (kind 3), joint to the parent, scheduled breaks
    bool root = false;
    std::string name;
    std::vector<engine::CCPoint> attachedOffsets;    // design points from the bone's part
    std::vector<float> attachedAngles;               // degrees, relative to the bone's part
    std::vector<float> attachedReferenceRotations;   // degrees, the bone part's reference rotation

    b2Body* GetBody() const { return physics.entity ? physics.entity->GetBody() : nullptr; }
};

class CharacterRagdoll : public IJointOwner {
public:
    enum Mode : unsigned {
        kModeDeath = 2,  // "breakondead" joints break; the dead ragdoll at rest fades out
        kModeHit = 4,
        kModeOther = 8,  // the root bone follows the drag velocity
    };

    static constexpr float BoneDensity = 1.0f;
    static constexpr float StandUpDistance = 1.0f;     // metres, unless the character sets its own
    static constexpr float DeadBreakForce = 80.0f;
    static constexpr float DeadBreakDelay = 0.2f;      // seconds
    static constexpr float DisappearAfter = 2.0f;      // seconds at rest
    static constexpr float RestSpeedLimit = 0.01f;     // (m/s)², mean over the bones
    static constexpr uint16_t BoneCategory = 0x0100;
    static constexpr uint16_t BoneMask = 0x2200;       // ground and traps
    static constexpr uint16_t TriggerCategory = 0x0800;

    explicit CharacterRagdoll(IRagdollOwner& owner);
    ~CharacterRagdoll();
    CharacterRagdoll(const CharacterRagdoll&) = delete;
    CharacterRagdoll& operator=(const CharacterRagdoll&) = delete;

    // Turns the character into a ragdoll; nothing while it already is one or the world steps.
    void Start(unsigned mode);
    // Destroys every bone with its body and joints (after the step when the world is stepping).
    void Release();
    bool IsActive() const { return !m_bones.empty(); }
    CharacterRagdollBone* GetBone(const std::string& name) const;
    CharacterRagdollBone* GetRoot() const { return m_root; }
    PhxEntity* GetSensorEntity() const { return m_sensor.get(); }
    bool HasDisappeared() const { return m_disappeared; }
    // In the ragdoll state the trigger sensor sits on the root bone; otherwise it is switched off.
    void SyncSensor() { SyncSensor(m_owner.IsRagdollOwnerLying()); }
    // The same, with the owner's answer already known (its step has its state at hand).
    void SyncSensor(bool ownerLying);

    // The per-frame step (seconds); never inside the physics step.
    void Update(float dt);
    // Pushes the bone the blow lands on (the owner picks it and the push), turned away from the
    // attacker, halved for characters and traps, adjusted last by the owner.
    void ApplyHit(const AttackData& attack, bool fatal);
    void BreakRandomJoints(int count, float force, float delay);
    void Drag(const engine::CCPoint& point);  // design points
    void StopDrag() { m_dragVelocity.SetZero(); }
    void StandUp(float value);
    // How far (metres) the character's own body may lie from the root bone when it stands up
    // before it is brought back to it; large characters set a wider one.
    void SetStandUpDistance(float metres) { m_standUpDistance = metres; }
    float GetStandUpDistance() const { return m_standUpDistance; }
    void TeleportTo(const b2Vec2& point);  // metres
    float GetRestSpeed() const;            // mean squared linear speed of the bones

    unsigned GetMode() const { return m_mode; }
    float GetElapsed() const { return m_elapsed; }
    const RagdollDesc& GetDescription() const { return m_description; }
    // The hidden figure in the ragdoll pose that joints are anchored in; made by the first start,
    // kept while the later starts take the same pose, gone once the dead ragdoll has faded away
    // and with the ragdoll.
    FTCCharacter* GetReferenceFigure() const { return m_referenceFigure; }
    const b2Vec2& GetDragVelocity() const { return m_dragVelocity; }
    const b2Vec2& GetRootOffset() const { return m_rootOffset; }
    // The bones in the order the runtime visits them.
    const std::unordered_map<std::string, std::unique_ptr<CharacterRagdollBone>>& GetBones() const {
        return m_bones;
    }

    void ForgetJoint(b2Joint* joint) override;

private:
    void CreateSensorEntity();
    void Build(const RagdollDesc& description);
    void AddBone(const RagdollPartDesc& record);
    void AddJoint(const RagdollJointDesc& record, bool breakable);
    void PlaceBone(CharacterRagdollBone& bone, FTCSprite* part);
    // Where the bone's body goes for the part's pose (metres), and its angle (radians).
    b2Vec2 BonePlace(const CharacterRagdollBone& bone, FTCSprite& part, float& radians) const;
    void FadeOut();
    void ReleaseReferenceFigure();
    FTCSprite* ReferencePart(const std::string& name) const;
    // Frees the bones released inside the step, once it has ended.
    void DropBonesReleasedInStep();
    std::vector<int> PickRandomIndices(int count, int n);

    // What every character's step reads of its ragdoll while it stands (whether it has faded
    // away, whether it lies, bones left from a release in the step, the sensor) shares one line.
    // The destructor empties both bone lists, so only the sensor has a body when the members go.
    alignas(64) bool m_disappeared = false;
    bool m_bonesPendingDrop = false;  // m_bonesReleasedInStep is not empty
    std::unique_ptr<PhxEntity> m_sensor;
    std::unordered_map<std::string, std::unique_ptr<CharacterRagdollBone>> m_bones;
    // What the lying step reads besides.
    IRagdollOwner& m_owner;
    // The bones in the map's order, walked by the step instead of the map's nodes; made when the
    // bones are built and emptied when they are released.
    std::vector<CharacterRagdollBone*> m_visitOrder;
    // The owner figure's parts in its map's order, hidden by every lying step before the bones'
    // parts are shown; taken again when the figure or its part set has changed.
    std::vector<FTCSprite*> m_partsToHide;
    const FTCCharacter* m_partsToHideFigure = nullptr;
    uint64_t m_partsToHideVersion = 0;
    CharacterRagdollBone* m_root = nullptr;
    b2Body* m_mainBody = nullptr;
    unsigned m_mode = 0;
    float m_elapsed = 0.0f;
    float m_standUpDistance = StandUpDistance;
    b2Vec2 m_rootOffset{0.0f, 0.0f};
    b2Vec2 m_dragVelocity{0.0f, 0.0f};
    FTCCharacter* m_referenceFigure = nullptr;  // retained
    std::string m_referenceAnimation;           // the pose it was shown in
    std::shared_ptr<FTCSettings> m_settings;
    RagdollDesc m_description;
    std::string m_figureName;
    std::string m_typeName;
    std::unique_ptr<std::mt19937> m_random;  // picks the bones to break; seeded once
    std::vector<std::unique_ptr<CharacterRagdollBone>> m_bonesReleasedInStep;  // bodies already gone
};

}  // namespace game
