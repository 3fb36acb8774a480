/*
 * Base of the game's figures: it passes state changes and events to a state machine, keeps the
 * animation variants by id, and hands blows and drags to a ragdoll. The state machine exists from
 * construction, while the ragdoll may be missing, so each call to it is guarded and then does
 * nothing or answers null or false. Several bodies here are neutral defaults that do nothing or
 * return null, which callers have to expect. Effects, attached nodes and the skeleton are given up
 * in the destructor.
 */
#include "Game/Hero/CharacterBase.h"

#include <limits>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/RagdollDesc.h"
#include "Game/Level/TileMap.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;

namespace {

}  // namespace

// The state machine is made here, so SetState, QueueState and SetEvent can forward to it without a
// null test.
CharacterBase::CharacterBase(const std::string& name, BatchNodeLayer* layer, bool enemy, bool preload)
    : GameObject(layer), m_name(name), m_preload(preload), m_enemy(enemy),
      m_stateMachine(std::make_unique<StateMachine>()) {}

CharacterBase::~CharacterBase() {
    // The sprites leave the scene while their effects still exist, because each sprite is reached
    // through its effect; the list is cleared only afterwards.
    for (const auto& effect : m_effects)
        if (FTCCharacter* sprite = effect->GetSprite()) sprite->removeFromParentAndCleanup(true);
    m_effects.clear();
    for (const auto& attached : m_attachedNodes) {
        // The callback comes first, while the node is still held and may still have its parent.
        if (attached->removal) attached->removal(attached->node);
        // The parent is asked for after the callback, which may itself have detached the node.
        if (attached->node->getParent() != nullptr) attached->node->removeFromParentAndCleanup(true);
        // Gives up the character's own reference. It comes last because the node may be destroyed
        // by it.
        attached->node->release();
    }
    m_attachedNodes.clear();
    // The skeleton may outlive the character in its batch node: it must not report to it.
    if (m_skeleton != nullptr) {
        m_skeleton->SetDelegate(nullptr);
        m_skeleton->release();
        m_skeleton = nullptr;
    }
}

bool CharacterBase::init() {
    return false;
}

void CharacterBase::setContentSize(const engine::CCSize& size) {
    GameObject::setContentSize(size);
    // The size in metres must be set before CreatePhysics runs, so that a body built there can use
    // the new value. Physics creation is called on each size change, even when the size is the
    // same.
    m_sizeInMetres = ScreenUtils::ScreenToPhysicsVector(size);
    CreatePhysics();
}

void CharacterBase::Update(float dt) {}

void CharacterBase::Disappear() {}

const TargetZone* CharacterBase::SelectTargetZone(CharacterBase* target) { return nullptr; }

void CharacterBase::OnAnimationStart(FTCCharacter*, const std::string&) { SetWeaponVisible(m_weaponVisible); }

// By default a blow throws nothing: the impulse is zero and the bone is the ragdoll's root, or
// null without a ragdoll.
b2Vec2 CharacterBase::GetHitImpulse(const AttackData&, bool, CharacterRagdollBone*& bone) {
    bone = GetRagdollRoot();
    return b2Vec2(0.0f, 0.0f);
}

std::unique_ptr<BodyDesc> CharacterBase::CreateSensor() { return nullptr; }

void CharacterBase::PreloadEffects() {}

void CharacterBase::SetSkin(const std::string&) {}

void CharacterBase::ApplyOverlay(int) {}

void CharacterBase::SetWeaponVisible(bool) {}

// The data travels untyped, so the state that receives it must cast it back to the type the caller
// put in, such as StandingUpData for CharStateStandingUp.
bool CharacterBase::SetState(CharacterStateId id, const std::shared_ptr<void>& data) {
    return m_stateMachine->ChangeState(id, data);
}

void CharacterBase::QueueState(CharacterStateId id, const std::shared_ptr<void>& data) {
    m_stateMachine->QueueState(id, data);
}

bool CharacterBase::SetEvent(CharacterEvents event) { return m_stateMachine->SetEvent(event); }

std::shared_ptr<CharacterAnimation> CharacterBase::AddAnimation(CharacterAnimationId id, const std::string& name,
                                                                int hitFrame, float reach) {
    auto variant = std::make_shared<CharacterAnimation>(CharacterAnimation{id, name, hitFrame, reach});
    // The list for an id is created on first use and duplicates are kept: adding the same name
    // twice gives two entries. The caller shares the variant with the table, so a change made
    // through the returned pointer shows in both.
    m_animations[id].push_back(variant);
    return variant;
}

std::shared_ptr<CharacterAnimation> CharacterBase::SetAnimation(CharacterAnimationId id, const std::string& name,
                                                                int hitFrame, float reach) {
    // Leaves exactly one variant under the id. Variants handed out earlier live on with their
    // holders but are no longer in the table.
    m_animations[id].clear();
    return AddAnimation(id, name, hitFrame, reach);
}

bool CharacterBase::HasAnimation(CharacterAnimationId id) const {
    // Uses find because indexing would insert an empty list; an id whose list is empty counts as
    // having no animation.
    auto found = m_animations.find(id);
    return found != m_animations.end() && !found->second.empty();
}

std::shared_ptr<CharacterAnimation> CharacterBase::GetRandomAnimation(CharacterAnimationId) const { return nullptr; }

FTCAnimationHandle* CharacterBase::PlayAnimation(CharacterAnimationId, int, float, const CCPoint&, int) {
    return nullptr;
}

FTCAnimationHandle* CharacterBase::PlayAnimationVariant(const std::shared_ptr<CharacterAnimation>&, int, float,
                                                        const CCPoint&, int) {
    return nullptr;
}

int CharacterBase::GetAnimationHitFrame(CharacterAnimationId, const std::string&) const { return 0; }

int CharacterBase::GetAnimationHitFrame(const std::shared_ptr<CharacterAnimation>& variant) const {
    return variant ? GetAnimationHitFrame(variant->id, variant->name) : 0;
}

void CharacterBase::AddTargetZone(int, const std::string&, float, CharacterAnimationId) {}

void CharacterBase::SetGroundProbeActive(bool) {}

void CharacterBase::SyncNodeToBody() {}

void CharacterBase::SyncBodyToNode() {}

void CharacterBase::TeleportTo(engine::CCNode*, bool) {}

void CharacterBase::StartRagdoll(unsigned mode) {
    if (m_ragdoll) m_ragdoll->Start(mode);
}

void CharacterBase::ApplyRagdollHit(const std::shared_ptr<AttackData>& attack, bool fatal) {
    // Both pointers are needed, since the attack is passed on by reference; if either is null the
    // blow has no effect on the ragdoll.
    if (m_ragdoll && attack) m_ragdoll->ApplyHit(*attack, fatal);
}

CharacterRagdollBone* CharacterBase::GetRagdollBone(const std::string& partName) const {
    return m_ragdoll ? m_ragdoll->GetBone(partName) : nullptr;
}

CharacterRagdollBone* CharacterBase::GetRagdollRoot() const { return m_ragdoll ? m_ragdoll->GetRoot() : nullptr; }

bool CharacterBase::IsRagdollActive() const { return m_ragdoll && m_ragdoll->IsActive(); }

void CharacterBase::StandUp(float value) {
    if (m_ragdoll) m_ragdoll->StandUp(value);
}

void CharacterBase::DragRagdoll(const CCPoint& point) {
    if (m_ragdoll) m_ragdoll->Drag(point);
}

void CharacterBase::StopRagdollDrag() {
    if (m_ragdoll) m_ragdoll->StopDrag();
}

// Halves the impulse when the attacker is a character: (6, 2) becomes (3, 1). For another kind of
// attacker, or a null one, the cast gives null and the impulse passes unchanged.
b2Vec2 CharacterBase::ScaleRagdollImpulse(const AttackData& attack, const b2Vec2& impulse) {
    // Traps push half as hard too; they join this test once they exist.
    if (dynamic_cast<CharacterBase*>(attack.attacker) != nullptr) return 0.5f * impulse;
    return impulse;
}

std::shared_ptr<CharacterEffect> CharacterBase::CreateEffect() { return nullptr; }

void CharacterBase::PlayEffect(const std::shared_ptr<AttackData>&, const std::string&, float, float) {}

void CharacterBase::ShowBloodEffect(const std::shared_ptr<AttackData>&) {}

void CharacterBase::ShowBlockEffect(const std::shared_ptr<AttackData>&) {}

void CharacterBase::UpdateEffects(float) {}

engine::CCNode* CharacterBase::AttachNode(engine::CCNode* node, const CCPoint&, AttachedNode::Callback,
                                          AttachedNode::Callback) {
    return node;
}

void CharacterBase::UpdateAttachedNodes(float) {}

// The cast is needed because GetBody is not const. The hero's override answers with his run body
// while that is active, else his slide body, so the result can change between calls.
b2Body* CharacterBase::GetRagdollMainBody() const { return const_cast<CharacterBase*>(this)->GetBody(); }

std::string CharacterBase::GetRagdollAnimationName() const {
    auto variant = GetRandomAnimation(AnimRagdoll);
    return variant ? variant->name : std::string();
}

void CharacterBase::OnRagdollStoodUp(const std::shared_ptr<StandingUpData>& data) {
    // The result of the change is dropped, so a refusal by the state machine goes unnoticed here.
    SetState(CharStateStandingUp, data);
}

void CharacterBase::CreateGroundProbe() {}

void CharacterBase::OnGroundContact() {
    // A contact that arrives before a state is current is ignored.
    if (GetCurrentState() != nullptr) SetEvent(CharacterEvents::GroundContact);
}

void CharacterBase::FollowGroundProbe(float) {}

}  // namespace game
