/*
 * Joins the parts of a character: a skeleton drawn in the layer, a physics body in metres, a
 * ragdoll, a ground probe, pooled effects and nodes in the HUD. The constructor only stores
 * values; init builds the parts and has to succeed before the character is used. In each step
 * either the skeleton or the ragdoll is advanced, then the HUD nodes and effects are moved after
 * the character. Animations are kept as lists of variants by id, and characters that add the same
 * series share one table until one of them departs from it.
 */
#include "Game/Characters/CharacterBase.h"

#include <limits>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/Random.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Characters/RagdollDesc.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Characters/TrapAttacker.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;

namespace {

// Incremented before use in init, so the first character gets id 1. A preloading character leaves
// init earlier and takes none.
int g_lastCharacterId = 0;  // never reset: ids stay unique across levels

constexpr int kSkeletonZ = 4;  // inside the batch
constexpr int kEffectZ = 5;    // one above the skeleton
constexpr int kBatchZ = 2;     // the layer depth of the characters' batch
constexpr int kAttachedNodeZ = 5;
constexpr int kWeaponOverlayId = 2;  // the weapon carried on the back
constexpr const char* kEffectSkeleton = "blood";
constexpr float kTeleportLeadX = -40.0f;  // design points left of the exit
constexpr float kProbeHalfTiles = 0.3f;   // the ground probe's half size in tile sizes

const std::vector<std::string> kNoEffectNames;
const std::vector<std::string> kBloodEffectNames = {"blood_a", "blood_b", "blood_c", "blood_d", "blood_e"};
const std::vector<std::string> kBlockEffectNames = {"block_a"};

// What a character without animations shares: the first add copies it.
const std::shared_ptr<CharacterBase::AnimationTable>& EmptyAnimations() {
    static const auto empty = std::make_shared<CharacterBase::AnimationTable>();
    return empty;
}

}  // namespace

// Starts on the shared empty table and the empty effect lists, so nothing is allocated for
// animations before the first add and no effect can show before init has finished.
CharacterBase::CharacterBase(const std::string& name, BatchNodeLayer* layer, bool enemy, bool preload)
    : GameObject(layer), m_animations(EmptyAnimations()), m_name(name), m_preload(preload), m_enemy(enemy),
      m_bloodEffectNames(&kNoEffectNames),
      m_blockEffectNames(&kNoEffectNames) {}

CharacterBase::~CharacterBase() {
    // Effect sprites hang in the layer and attached nodes in the HUD, not under this character, so
    // they would stay on screen if they were not removed here.
    for (const auto& effect : m_effects)
        if (FTCCharacter* sprite = effect->GetSprite()) sprite->removeFromParentAndCleanup(true);
    m_effects.clear();
    for (const auto& attached : m_attachedNodes) {
        // The callback runs first, while the node still has its parent. The release below pairs
        // with the retain in AttachNode.
        if (attached->removal) attached->removal(attached->node);
        if (attached->node->getParent() != nullptr) attached->node->removeFromParentAndCleanup(true);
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

// Hooks such as LoadSettings and CreateSensor are called from here because a constructor would not
// reach a subclass's overrides. Subclasses must stop when this returns false, which is also the
// normal result for a preloading character.
bool CharacterBase::init() {
    if (!GameObject::init()) return false;
    std::shared_ptr<FTCSettings> settings = LoadSettings();
    if (settings) m_weaponPartName = settings->weapon;
    FTCCharacter* skeleton = FTCPrototypeCache::Create(GetName(), m_name, FTCCharacter::kLoadBinary, settings);
    // A preloading character only fills the cache; the creator discards it.
    if (m_preload) return false;

    if (skeleton != nullptr) {
        m_skeleton = skeleton;
        // The character's own reference, separate from the one its parent holds. SetSkin relies on
        // it too, and the destructor gives it back.
        m_skeleton->retain();
        m_skeleton->SetDelegate(&m_skeletonDelegate);
        SetupOutfit(m_skeleton);
        if (m_layer != nullptr) m_layer->AddSprite(m_skeleton, kSkeletonZ, kBatchZ);
        m_sprite = m_skeleton;
        m_skeleton->setPosition(getPosition() + m_spriteOffset);
    } else {
        engine::CCLog("CharacterBase: no skeleton \"%s\" to show", m_name.c_str());
    }
    m_characterId = ++g_lastCharacterId;
    m_ragdoll = std::make_unique<CharacterRagdoll>(*this);
    CreateGroundProbe();
    // From here on effects can show. Until this point both lists are empty and the two Show
    // methods return early.
    m_bloodEffectNames = &kBloodEffectNames;
    m_blockEffectNames = &kBlockEffectNames;
    return true;
}

// The size in metres is stored before CreatePhysics runs, so a body built there can already use
// the new size. Each call runs CreatePhysics again.
void CharacterBase::setContentSize(const engine::CCSize& size) {
    GameObject::setContentSize(size);
    m_sizeInMetres = ScreenUtils::ScreenToPhysicsVector(size);
    CreatePhysics();
}

void CharacterBase::Update(float dt) {
    CharacterRagdoll* ragdoll = m_ragdoll.get();
    // After the ragdoll has disappeared only the overlays are kept up to date: nodes, effects and
    // the ragdoll's sensor are left as they are.
    if (ragdoll != nullptr && ragdoll->HasDisappeared()) {
        if (m_skeleton != nullptr) m_skeleton->Overlays().Update();
        return;
    }
    // Only one of the two drives the figure in a step, so a playing animation does not advance
    // while the ragdoll is active.
    if (ragdoll != nullptr && ragdoll->IsActive()) ragdoll->Update(dt);
    else if (m_skeleton != nullptr) m_skeleton->Update(dt);
    UpdateAttachedNodes(dt);
    UpdateEffects(dt);
    // Whether he lies is asked here, of the state machine the kind's step has just run.
    if (ragdoll != nullptr) ragdoll->SyncSensor(GetCurrentStateId() == CharStateRagdoll);
}

void CharacterBase::Disappear() {
    if (m_ragdoll) m_ragdoll->Release();
    // The nodes stay attached until the character is destroyed.
    for (const auto& attached : m_attachedNodes) attached->node->runAction(engine::CCFadeTo::create(0.5f, 0));
}

// Picks at random among the target's zones whose attacker animation this character has. With zones
// for ids 39, 40 and 41 and an attacker that has only 39, the head zone is the one candidate. With
// no match the torso zone is used, and null is returned if there is none. The target keeps
// ownership of the result.
const TargetZone* CharacterBase::SelectTargetZone(CharacterBase* target) {
    if (target == nullptr) return nullptr;
    std::vector<const TargetZone*> candidates;
    for (const auto& zone : target->GetTargetZones())
        if (Animations().count(zone->attackerAnimationId) != 0) candidates.push_back(zone.get());
    if (!candidates.empty())
        return candidates[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(candidates.size())))];
    for (const auto& zone : target->GetTargetZones())
        if (zone->zone == TargetZoneTorso) return zone.get();
    return nullptr;
}

// Whether the weapon part can be shown depends on the key frames of the running animation, so the
// wish already stored is applied again at every start.
void CharacterBase::OnAnimationStart(FTCCharacter*, const std::string&) { SetWeaponVisible(m_weaponVisible); }

// The base answer is the root bone with no push. A subclass overrides this to choose another bone
// or an impulse.
b2Vec2 CharacterBase::GetHitImpulse(const AttackData&, bool, CharacterRagdollBone*& bone) {
    bone = GetRagdollRoot();
    return b2Vec2(0.0f, 0.0f);
}

// The half size is 0.3 of a tile, so on a tile 2 metres wide the probe reaches 0.6 metres to each
// side. A subclass may return null, and CreateGroundProbe then makes no body.
std::unique_ptr<BodyDesc> CharacterBase::CreateSensor() {
    const engine::CCSize tile = ICharacterWorld::Current().GetTileSizeInMetres();
    return std::make_unique<PhxSensor>(kProbeHalfTiles * tile.width, kProbeHalfTiles * tile.height,
                                       m_enemy ? Collision::Enemy : Collision::Hero, Collision::Ground, 1.0f);
}

// The created figure is not kept. The call is made so that the prototype is in the cache when
// CreateEffect asks for it.
void CharacterBase::PreloadEffects() {
    FTCPrototypeCache::Create(kEffectSkeleton, kEffectSkeleton, FTCCharacter::kLoadBinary, nullptr);
}

void CharacterBase::SetSkin(const std::string& skin) {
    if (m_skeleton == nullptr) return;
    // Holds the skeleton while it has no parent; the release at the end undoes it. Passing false
    // to the removal keeps its running actions and schedules, which a cleanup would stop.
    m_skeleton->retain();
    m_skeleton->removeFromParentAndCleanup(false);
    m_skeleton->Skin().Apply(skin);
    if (m_layer != nullptr) m_layer->AddSprite(m_skeleton, kSkeletonZ, kBatchZ);
    m_skeleton->release();
}

void CharacterBase::ApplyOverlay(int overlayId) {
    std::shared_ptr<OverlaySettings> settings = CreateOverlay(overlayId);
    if (!settings || m_skeleton == nullptr) return;
    // Add returns no list of what it made, so the new overlays are found by count: with 3 before
    // and 5 after, the last two are passed on. This relies on Add appending at the end. They are
    // copied, so OnOverlayApplied may change the skeleton's list.
    const size_t before = m_skeleton->Overlays().GetAll().size();
    m_skeleton->Overlays().Add(settings);
    const auto& overlays = m_skeleton->Overlays().GetAll();
    const std::vector<std::shared_ptr<SpriteOverlay>> added(overlays.begin() + static_cast<std::ptrdiff_t>(before),
                                                            overlays.end());
    OnOverlayApplied(overlayId, added);
}

// The weapon exists twice, as a skeleton part in the hand and as an overlay on the back, and one
// is shown when the other is hidden. The stored flag is the wish, not what is seen: a part without
// key frames stays hidden even when the flag is true.
void CharacterBase::SetWeaponVisible(bool visible) {
    if (m_weaponPartName.empty()) return;
    if (FTCSprite* part = m_skeleton != nullptr ? m_skeleton->GetPart(m_weaponPartName) : nullptr) {
        // A weapon without key frames in the running animation has no pose to be shown in.
        const FTCAnimationState& running = m_skeleton->GetState();
        bool hasFrames = part->GetFrames() != nullptr && !part->GetFrames()->empty();
        if (!running.name.empty()) hasFrames = part->HasKeyFrames(running.key);
        part->setVisible(visible && hasFrames);
    }
    // The part above is refreshed even when the wish is unchanged, since the animation may have
    // changed. Only the overlay can be skipped.
    if (visible == m_weaponVisible) return;
    m_weaponVisible = visible;
    if (m_skeleton != nullptr) m_skeleton->Overlays().SetVisible(kWeaponOverlayId, !visible);
}

// The data travels without its type and the entered state casts it back, so it must be exactly the
// type that state expects: ScorpionHit, for one, casts it to AttackData.
bool CharacterBase::SetState(CharacterStateId id, const std::shared_ptr<void>& data) {
    return m_stateMachine.ChangeState(id, data);
}

void CharacterBase::QueueState(CharacterStateId id, const std::shared_ptr<void>& data) {
    m_stateMachine.QueueState(id, data);
}

bool CharacterBase::SetEvent(CharacterEvents event) { return m_stateMachine.SetEvent(event); }

// Call this before the first animation is added, otherwise it does nothing. With an unfilled
// record the character writes down its adds; with a filled one it follows them and builds no
// table. The record is held by plain pointer and must live until SettleAnimations or an earlier
// departure from it.
void CharacterBase::ShareAnimations(AnimationRecord& record) {
    if (m_animationRecord != nullptr || !m_animations->empty()) return;
    m_animationRecord = &record;
    m_animationsFollowed = 0;
    if (!record.table) m_recording = std::make_unique<std::vector<std::shared_ptr<CharacterAnimation>>>();
}

// Call this once the series of adds is complete. A follower takes over the table it has matched,
// and a recorder publishes its own.
void CharacterBase::SettleAnimations() {
    if (m_animationRecord == nullptr) return;
    if (m_recording == nullptr) {
        StopFollowingAnimations();
        return;
    }
    // The first of its class to get here fills the record; from now on its own table is shared
    // and copied before a change.
    if (!m_animationRecord->table) {
        // The adds keep the order they were made in, which the table by id has lost and which
        // AddAnimation needs to match a follower step by step.
        m_animationRecord->adds = std::move(*m_recording);
        m_animationRecord->table = m_animations;
    }
    m_recording.reset();
    m_animationRecord = nullptr;
}

// Gives the table as it stands after the adds matched so far. Nothing matched is the empty table
// and everything matched is the record's own; anything between exists nowhere yet, so reading it
// ends the following.
const CharacterBase::AnimationTable& CharacterBase::FollowedAnimations() const {
    if (m_animationsFollowed == 0) return *EmptyAnimations();
    if (m_animationsFollowed == m_animationRecord->adds.size()) return *m_animationRecord->table;
    // Part of the record: the character takes its own table of it (it is not const, only this view).
    const_cast<CharacterBase*>(this)->StopFollowingAnimations();
    return *m_animations;
}

// Turns the count of matched adds into a real table. With 2 of 5 matched, a new table is built
// from the first two adds; with all 5, the record's table is shared without a copy. A recorder is
// left alone, as it already fills its own table.
void CharacterBase::StopFollowingAnimations() {
    if (m_animationRecord == nullptr || m_recording != nullptr) return;
    // The reference is bound before the pointer is cleared, because the adds are still read below.
    const AnimationRecord& record = *m_animationRecord;
    m_animationRecord = nullptr;
    if (m_animationsFollowed == 0) return;
    if (m_animationsFollowed == record.adds.size()) {
        m_animations = record.table;
        return;
    }
    auto table = std::make_shared<AnimationTable>();
    for (size_t i = 0; i < m_animationsFollowed; ++i) (*table)[record.adds[i]->id].push_back(record.adds[i]);
    m_animations = std::move(table);
}

// Every change to the table has to come through here, or it would show up in other characters
// sharing it. The copy is shallow: the lists become this character's own, but the variants in them
// remain shared objects.
CharacterBase::AnimationTable& CharacterBase::WritableAnimations() {
    StopFollowingAnimations();
    if (m_animations.use_count() != 1) m_animations = std::make_shared<AnimationTable>(*m_animations);
    return *m_animations;
}

std::shared_ptr<CharacterAnimation> CharacterBase::AddAnimation(CharacterAnimationId id, const std::string& name,
                                                                int hitFrame, float reach) {
    // A follower has to repeat the recorded series in order and with equal values. If the record
    // holds A, B, C and this character adds A, B, D, the first two only raise the count; D falls
    // through, and WritableAnimations then builds a table of A and B for D to join.
    if (m_animationRecord != nullptr && m_recording == nullptr) {
        const auto& adds = m_animationRecord->adds;
        if (m_animationsFollowed < adds.size()) {
            const std::shared_ptr<CharacterAnimation>& next = adds[m_animationsFollowed];
            if (next->id == id && next->hitFrame == hitFrame && next->reach == reach && next->name == name) {
                ++m_animationsFollowed;
                // This variant belongs to all characters sharing the record, so a change made to
                // it by the caller reaches them as well.
                return next;
            }
        }
    }
    auto variant = std::make_shared<CharacterAnimation>(CharacterAnimation{id, name, hitFrame, reach});
    WritableAnimations()[id].push_back(variant);
    if (m_recording) m_recording->push_back(variant);
    return variant;
}

std::shared_ptr<CharacterAnimation> CharacterBase::SetAnimation(CharacterAnimationId id, const std::string& name,
                                                                int hitFrame, float reach) {
    // A replaced list is no plain series of adds: this character fills no record.
    if (m_recording) {
        m_recording.reset();
        m_animationRecord = nullptr;
    }
    // Clearing through WritableAnimations empties the list for this character only. A follower has
    // also left its record by then, so the add below cannot be matched against it.
    WritableAnimations()[id].clear();
    return AddAnimation(id, name, hitFrame, reach);
}

bool CharacterBase::HasAnimation(CharacterAnimationId id) const {
    const AnimationTable& animations = Animations();
    auto found = animations.find(id);
    return found != animations.end() && !found->second.empty();
}

std::shared_ptr<CharacterAnimation> CharacterBase::GetRandomAnimation(CharacterAnimationId id) const {
    const AnimationTable& animations = Animations();
    auto found = animations.find(id);
    if (found == animations.end() || found->second.empty()) return nullptr;
    const auto& variants = found->second;
    return variants[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(variants.size())))];
}

// With kKeepWhenSame, a running animation that is any variant of the id goes on undisturbed and
// its handle is returned, so no new variant is drawn. Null comes back when there is no skeleton or
// no variant, and callers waiting for an end callback must handle that.
FTCAnimationHandle* CharacterBase::PlayAnimation(CharacterAnimationId id, int flags, float blendTime,
                                                 const CCPoint& offset, int startFrame) {
    if (m_skeleton == nullptr) return nullptr;
    if ((flags & FTCCharacter::kKeepWhenSame) != 0) {
        const FTCAnimationState& running = m_skeleton->GetState();
        const AnimationTable& animations = Animations();
        auto found = animations.find(id);
        if (found != animations.end() && !running.name.empty())
            for (const auto& variant : found->second)
                if (variant->name == running.name) return running.handle.get();
    }
    std::shared_ptr<CharacterAnimation> variant = GetRandomAnimation(id);
    if (!variant) return nullptr;
    return PlayAnimationVariant(variant, flags, blendTime, offset, startFrame);
}

FTCAnimationHandle* CharacterBase::PlayAnimationVariant(const std::shared_ptr<CharacterAnimation>& variant, int flags,
                                                        float blendTime, const CCPoint& offset, int startFrame) {
    if (m_skeleton == nullptr || !variant) return nullptr;
    FTCAnimationHandle* handle = m_skeleton->PlayAnimation(variant->name, flags, blendTime, offset, startFrame);
    // Attack code finds the variant's hit frame and reach from the handle.
    if (handle != nullptr) handle->data = variant;
    return handle;
}

// The first variant of that name under the id decides. A result of 0 means either that nothing was
// found or that the animation does not hit.
int CharacterBase::GetAnimationHitFrame(CharacterAnimationId id, const std::string& name) const {
    const AnimationTable& animations = Animations();
    auto found = animations.find(id);
    if (found == animations.end()) return 0;
    for (const auto& variant : found->second)
        if (variant->name == name) return variant->hitFrame;
    return 0;
}

// Looks the variant up again by id and name instead of reading its own field, so one that has been
// replaced in this character's table gives 0.
int CharacterBase::GetAnimationHitFrame(const std::shared_ptr<CharacterAnimation>& variant) const {
    return variant ? GetAnimationHitFrame(variant->id, variant->name) : 0;
}

// The part is looked up once, here. Zones therefore have to be added after init has made the
// skeleton, or their part stays null.
void CharacterBase::AddTargetZone(int zone, const std::string& partName, float damageFactor,
                                  CharacterAnimationId attackerAnimationId) {
    auto record = std::make_unique<TargetZone>();
    record->zone = zone;
    record->damageFactor = damageFactor;
    record->attackerAnimationId = attackerAnimationId;
    record->partName = partName;
    record->part = m_skeleton != nullptr ? m_skeleton->GetPart(partName) : nullptr;
    m_targetZones.push_back(std::move(record));
}

// Only the flag changes here and the follower acts on it at its next tick, so no body is touched
// if this is called while Box2D is stepping. Switching off and on again between two ticks leaves
// the follower scheduled, and the check keeps it from being scheduled twice.
void CharacterBase::SetGroundProbeActive(bool active) {
    if (active == m_groundProbeActive) return;
    m_groundProbeActive = active;
    // Switching off leaves the follower to switch the probe off and end itself.
    const engine::SEL_SCHEDULE follow = schedule_selector(CharacterBase::FollowGroundProbe);
    if (active && !getScheduler()->isScheduled(follow, this)) schedule(follow, 0.0f);
}

void CharacterBase::SyncNodeToBody() {
    if (b2Body* body = GetBody())
        setPosition(ScreenUtils::PhysicsToScreen(CCPoint(body->GetPosition().x, body->GetPosition().y)));
}

// The reverse of SyncNodeToBody: here the node's position wins. It also sets the body's angle to
// 0.
void CharacterBase::SyncBodyToNode() {
    if (b2Body* body = GetBody()) {
        const CCPoint metres = ScreenUtils::ScreenToPhysics(getPosition());
        PhysicsWorld::SetTransform(body, b2Vec2(metres.x, metres.y), 0.0f);
    }
}

// The arrival point lies 40 points left of the destination, and lower by the character's height on
// request: an exit at (500, 200) with a height of 80 gives (460, 120).
void CharacterBase::TeleportTo(engine::CCNode* destination, bool lowerPlacement) {
    if (destination == nullptr) return;
    CCPoint target = destination->getPosition() + CCPoint(kTeleportLeadX, 0.0f);
    if (lowerPlacement) target.y -= getContentSize().height;
    const CCPoint metres = ScreenUtils::ScreenToPhysics(target);
    const b2Vec2 point(metres.x, metres.y);
    // A lying character is moved as a ragdoll and stays in that state; entering the move state
    // would cut it short.
    if (GetCurrentStateId() == CharStateRagdoll) {
        if (m_ragdoll) m_ragdoll->TeleportTo(point);
        return;
    }
    if (b2Body* body = GetBody()) {
        PhysicsWorld::SetTransform(body, point, 0.0f);
        // Keeps running, stops falling.
        if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, 0.0f));
    }
    // Must follow the transform above, because the node takes its position from the body.
    SyncNodeToBody();
    SetState(CharStateMove);
}

// The ragdoll exists only after init. Before that this call and the forwarding ones below do
// nothing, or answer null or false.
void CharacterBase::StartRagdoll(unsigned mode) {
    if (m_ragdoll) m_ragdoll->Start(mode);
}

void CharacterBase::ApplyRagdollHit(const std::shared_ptr<AttackData>& attack, bool fatal) {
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

// Blows from characters and traps push half as hard: (4, 2) becomes (2, 1). A blow with no
// attacker fails both casts and keeps its full impulse.
b2Vec2 CharacterBase::ScaleRagdollImpulse(const AttackData& attack, const b2Vec2& impulse) {
    if (dynamic_cast<CharacterBase*>(attack.attacker) != nullptr || dynamic_cast<TrapAttacker*>(attack.attacker) != nullptr)
        return 0.5f * impulse;
    return impulse;
}

// The new effect joins m_effects and stays there until the character is destroyed, so PlayEffect
// can use it again.
std::shared_ptr<CharacterEffect> CharacterBase::CreateEffect() {
    FTCCharacter* sprite = FTCPrototypeCache::Create(kEffectSkeleton, kEffectSkeleton, FTCCharacter::kLoadBinary, nullptr);
    if (sprite == nullptr) return nullptr;
    auto effect = std::make_shared<CharacterEffect>(sprite);
    m_effects.push_back(effect);
    if (m_layer != nullptr) m_layer->AddSprite(sprite, kEffectZ, kBatchZ);
    return effect;
}

void CharacterBase::PlayEffect(const std::shared_ptr<AttackData>& attack, const std::string& effectName, float scale,
                               float offsetFactor) {
    std::shared_ptr<CharacterEffect> effect;
    // The first idle effect is reused, so the pool grows only to the largest number that have
    // played at the same time.
    for (const auto& candidate : m_effects) {
        if (!candidate->IsBusy()) {
            effect = candidate;
            break;
        }
    }
    if (!effect) effect = CreateEffect();
    if (!effect) return;

    const CCPoint hit = attack ? attack->point : CCPoint(0.0f, 0.0f);
    // Scatters the spot around the blow. A blow at (10, 50) gives x from 14 to 22 and y from 46 to
    // 54, which an offset factor of 0.7 turns into 9.8 to 15.4 and 32.2 to 37.8. Without a blow
    // the origin is used.
    const float rx = Random::Float(hit.x + 4.0f, hit.x + 12.0f);
    const float ry = Random::Float(hit.y - 4.0f, hit.y + 4.0f);
    CCPoint offset(rx * offsetFactor, ry * offsetFactor);
    // The effect sits on the skeleton part nearest to where the blow landed, as the part is drawn.
    if (m_skeleton != nullptr) {
        const FTCSprite* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& [name, part] : m_skeleton->GetParts()) {
            const CCPoint d = part->getPosition() * m_spriteScale - offset;
            // Squared distances order the parts just as real ones would, so no root is taken.
            const float distance = d.x * d.x + d.y * d.y;
            if (nearest == nullptr || distance < best) {
                nearest = part;
                best = distance;
            }
        }
        if (nearest != nullptr) offset = nearest->getPosition() * m_spriteScale;
    }
    // Kept with the effect because UpdateEffects places it anew from this offset in every step.
    effect->offset = offset;

    FTCCharacter* sprite = effect->GetSprite();
    sprite->setPosition(getPosition() + offset);
    sprite->PlayAnimation(effectName, 0, 0.0f, CCPoint(0.0f, 0.0f), 0);
    // Sets both axes, so it has to come before the mirroring. A hero with an x scale of 1 and an
    // effect scale of 1.2 ends up at -1.2 across and 1.2 upward.
    sprite->setScale(scale);
    // The hero's effects are mirrored against his own facing.
    if (!m_enemy) sprite->setScaleX(-(getScaleX() * scale));
}

void CharacterBase::ShowBloodEffect(const std::shared_ptr<AttackData>& attack) {
    const std::vector<std::string>& names = *m_bloodEffectNames;
    if (names.empty()) return;
    const auto index = static_cast<size_t>(Random::Int(0, static_cast<int32_t>(names.size())));
    PlayEffect(attack, names[index], 1.2f, 1.0f);
}

void CharacterBase::ShowBlockEffect(const std::shared_ptr<AttackData>& attack) {
    const std::vector<std::string>& names = *m_blockEffectNames;
    if (names.empty()) return;
    const auto index = static_cast<size_t>(Random::Int(0, static_cast<int32_t>(names.size())));
    // An immortal character shows one fixed effect in place of the drawn one, though the name list
    // must still not be empty.
    const std::string name = RunStatistics::Instance().IsImmortal() ? "immortal_a" : names[index];
    PlayEffect(attack, name, 0.7f, 0.7f);
}

// The sprites are siblings of the skeleton in the layer, so they do not move along by themselves
// and are placed again each step.
void CharacterBase::UpdateEffects(float dt) {
    for (const auto& effect : m_effects) {
        FTCCharacter* sprite = effect->GetSprite();
        sprite->Update(dt);
        sprite->setPosition(getPosition() + effect->offset);
    }
}

// Takes its own reference besides the HUD's, so the node stays valid even if the HUD lets go of it
// or there is no HUD layer. The offset is given in design points and scaled once, here.
engine::CCNode* CharacterBase::AttachNode(engine::CCNode* node, const CCPoint& offset, AttachedNode::Callback update,
                                          AttachedNode::Callback removal) {
    if (node == nullptr) return nullptr;
    if (engine::CCNode* hud = ICharacterWorld::Current().GetHudLayer()) hud->addChild(node, kAttachedNodeZ);
    auto record = std::make_unique<AttachedNode>();
    record->node = node;
    record->update = std::move(update);
    record->removal = std::move(removal);
    record->offset = CCPoint(offset.x * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
                             offset.y * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode));
    node->retain();
    m_attachedNodes.push_back(std::move(record));
    return node;
}

void CharacterBase::UpdateAttachedNodes(float dt) {
    if (m_attachedNodes.empty()) return;  // the hero's step: no camera to ask for
    // The game layer sits at (-camera x, camera y): this is the character's place on screen.
    const CCPoint camera = ICharacterWorld::Current().GetCameraPosition();
    // By index: a callback may attach another node.
    for (size_t i = 0; i < m_attachedNodes.size(); ++i) {
        // The reference stays good if a callback makes the vector grow, since the records are held
        // by pointer. A node attached that way is visited in the same pass.
        AttachedNode& attached = *m_attachedNodes[i];
        engine::CCNode* node = attached.node;
        node->setPosition(CCPoint(getPositionX() - camera.x + attached.offset.x,
                                  getPositionY() + camera.y + attached.offset.y));
        if (attached.update) attached.update(node);
        node->update(dt);
    }
}

b2Body* CharacterBase::GetRagdollMainBody() const { return const_cast<CharacterBase*>(this)->GetBody(); }

// Each call draws a variant anew, so a caller that needs the same name twice has to keep it.
// Without a ragdoll animation the name is empty.
std::string CharacterBase::GetRagdollAnimationName() const {
    auto variant = GetRandomAnimation(AnimRagdoll);
    return variant ? variant->name : std::string();
}

void CharacterBase::OnRagdollStoodUp(const std::shared_ptr<StandingUpData>& data) {
    SetState(CharStateStandingUp, data);
}

void CharacterBase::CreateGroundProbe() {
    m_groundProbe = std::make_unique<PhxEntity>(PhxKindCharacterProbe, static_cast<IContactListener*>(this));
    if (std::unique_ptr<BodyDesc> description = CreateSensor()) m_groundProbe->CreateBody(description);
    // Capturing this is sound because the character owns the probe. The probe starts switched off
    // and reports nothing until SetGroundProbeActive turns it on.
    m_groundProbe->AddContactHandlerForKind(PhxKindGround,
                                            [this](b2Contact*, PhxEntity*, PhxEntity*) { OnGroundContact(); });
    m_groundProbe->SetActive(false);
    m_groundProbeActive = false;
}

// Contacts that come before the first state has been entered are dropped, as there is no state to
// take the event.
void CharacterBase::OnGroundContact() {
    if (GetCurrentState() != nullptr) SetEvent(CharacterEvents::GroundContact);
}

// Runs on every tick while scheduled and carries the probe along to the body's position. Once the
// flag is off it deactivates the probe and unschedules itself, so an unused probe costs no ticks.
void CharacterBase::FollowGroundProbe(float) {
    if (m_groundProbeActive) {
        if (!m_groundProbe) return;
        if (!m_groundProbe->IsActive()) m_groundProbe->SetActive(true);
        b2Body* probe = m_groundProbe->GetBody();
        b2Body* body = GetBody();
        if (probe != nullptr && body != nullptr) PhysicsWorld::SetTransform(probe, body->GetPosition(), 0.0f);
        return;
    }
    if (m_groundProbe) m_groundProbe->SetActive(false);
    unschedule(schedule_selector(CharacterBase::FollowGroundProbe));
}

}  // namespace game
