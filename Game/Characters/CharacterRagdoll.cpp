#include "Game/Characters/CharacterRagdoll.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/Random.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Characters/IAttacker.h"
#include "Game/Physics/PhxBone.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;

namespace {

constexpr float kPi = 3.14159265358979f;

CCPoint Rotate(const CCPoint& v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return CCPoint(v.x * c - v.y * s, v.x * s + v.y * c);
}

// From a part's anchor to its centre, in the part's frame (design points).
CCPoint CentreOffset(const engine::CCNode& part) {
    const auto& anchor = part.getAnchorPoint();
    const auto& size = part.getContentSize();
    return CCPoint(part.getScaleX() * size.width * (0.5f - anchor.x),
                   (0.5f - anchor.y) * size.height * part.getScaleY());
}

b2Vec2 ToMetres(const CCPoint& points) {
    const CCPoint m = ScreenUtils::ScreenToPhysics(points);
    return b2Vec2(m.x, m.y);
}

// How many times its parts' size a figure is drawn: the bones are as large as the drawn parts.
float DrawnScale(const FTCCharacter* figure) {
    const float scale = figure != nullptr ? std::fabs(figure->getScaleY()) : 1.0f;
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace

CharacterRagdoll::CharacterRagdoll(IRagdollOwner& owner) : m_owner(owner) {
    m_bones.max_load_factor(1.0f);
    CreateSensorEntity();
    m_settings = m_owner.LoadRagdollSettings();
    if (m_settings) m_description = RagdollDesc(*m_settings);
    m_typeName = m_owner.GetRagdollTypeName();
    m_figureName = m_owner.GetRagdollFigureName();
}

CharacterRagdoll::~CharacterRagdoll() {
    Release();
    ReleaseReferenceFigure();
    m_bonesReleasedInStep.clear();
    m_bonesPendingDrop = false;
}

void CharacterRagdoll::DropBonesReleasedInStep() {
    if (m_bonesPendingDrop && !PhysicsWorld::IsLocked()) {
        m_bonesReleasedInStep.clear();
        m_bonesPendingDrop = false;
    }
}

void CharacterRagdoll::CreateSensorEntity() {
    m_sensor = std::make_unique<PhxEntity>(PhxKindCharacterProbe, m_owner.GetRagdollContactListener());
    const uint16_t category = m_owner.IsRagdollOwnerEnemy() ? 0x0400 : 0x0040;
    PhxSensor description(b2Vec2(0.15f, 0.15f), category, TriggerCategory, 1.0f);
    m_sensor->CreateBody(description);
    m_sensor->SetActive(false);  // only in the ragdoll state does it sit on the root bone
}

void CharacterRagdoll::Start(unsigned mode) {
    DropBonesReleasedInStep();
    // Bodies cannot be made while the world steps; the ragdoll state starts it from the update.
    if (IsActive() || PhysicsWorld::IsLocked()) return;
    if (m_settings) {
        // The reference figure is copied from the cache once and kept from one start to the next
        // (a knocked-down hero lies many times a run); a start in another ragdoll pose copies it
        // afresh, so no part keeps the pose of the last one.
        FTCCharacter* kept = m_referenceFigure;
        if (kept == nullptr) kept = FTCPrototypeCache::Create(m_typeName, m_figureName, FTCCharacter::kLoadBinary, m_settings);
        if (kept != nullptr) {
            const std::string animation = m_owner.GetRagdollAnimationName();
            if (kept == m_referenceFigure && animation != m_referenceAnimation) {
                ReleaseReferenceFigure();
                kept = FTCPrototypeCache::Create(m_typeName, m_figureName, FTCCharacter::kLoadBinary, m_settings);
            }
            if (kept != nullptr) {
                kept->PlayAnimation(animation, 0, 0.0f, CCPoint(0.0f, 0.0f), 0);
                kept->ShowFrame(0, animation);
                if (kept != m_referenceFigure) kept->retain();
                m_referenceFigure = kept;
                m_referenceAnimation = animation;
            }
        }
    }
    RagdollDesc copy = m_description;
    m_mainBody = m_owner.GetRagdollMainBody();
    const float scaleX = m_owner.GetRagdollNode()->getScaleX();
    if (m_referenceFigure != nullptr) m_referenceFigure->setScaleX(scaleX);
    m_elapsed = 0.0f;
    m_mode = mode;
    m_root = nullptr;
    m_owner.PrepareRagdoll(mode, copy);
    Build(copy);
    for (auto& [name, bone] : m_bones) {
        PlaceBone(*bone, bone->part);
        if (m_mainBody != nullptr && bone->GetBody() != nullptr) {
            bone->GetBody()->SetLinearVelocity(m_mainBody->GetLinearVelocity());
            bone->GetBody()->SetAngularVelocity(m_mainBody->GetAngularVelocity());
        }
    }
    if (m_mainBody != nullptr && m_root != nullptr && m_root->GetBody() != nullptr)
        m_rootOffset = m_mainBody->GetPosition() - m_root->GetBody()->GetPosition();
    SyncSensor();
}

void CharacterRagdoll::Build(const RagdollDesc& description) {
    for (const auto& part : description.GetParts()) AddBone(part);
    const bool breakOnDead = (m_mode & kModeDeath) != 0;
    for (const auto& joint : description.GetJoints()) AddJoint(joint, breakOnDead && joint.HasFlag(JointFlagBreakOnDead));
    // Taken once every bone is in: an insertion may rehash and reorder the map.
    m_visitOrder.clear();
    m_visitOrder.reserve(m_bones.size());
    for (const auto& [name, bone] : m_bones) m_visitOrder.push_back(bone.get());
}

FTCSprite* CharacterRagdoll::ReferencePart(const std::string& name) const {
    // Without a reference figure (no figure files) the current pose stands in for the reference.
    FTCCharacter* reference = m_referenceFigure != nullptr ? m_referenceFigure : m_owner.GetRagdollFigure();
    return reference != nullptr ? reference->GetPart(name) : nullptr;
}

void CharacterRagdoll::AddBone(const RagdollPartDesc& record) {
    FTCCharacter* figure = m_owner.GetRagdollFigure();
    FTCSprite* part = figure != nullptr ? figure->GetPart(record.name) : nullptr;
    FTCSprite* reference = ReferencePart(record.name);
    // A record without a figure part cannot be given a box.
    if (part == nullptr || reference == nullptr || m_bones.count(record.name) != 0) return;

    const float drawn = DrawnScale(figure);
    const engine::CCSize size = ScreenUtils::ScreenToPhysicsVector(part->getContentSize());
    const b2Vec2 halfSize(std::max(drawn * size.width * record.scale.x * 0.5f, 0.005f),
                          std::max(drawn * size.height * record.scale.y * 0.5f, 0.005f));
    auto bone = std::make_unique<CharacterRagdollBone>();
    bone->name = record.name;
    bone->part = part;
    bone->root = record.root;
    bone->offset = record.offset;
    if (m_owner.GetRagdollNode()->getScaleX() < 0.0f) bone->offset.x = -bone->offset.x;
    bone->physics.entity = std::make_unique<PhxEntity>(PhxKindBone, m_owner.GetRagdollContactListener());
    // A figure drawn larger weighs what it would at its own size: a blow throws it as far.
    PhxBone description(halfSize, BoneDensity / (drawn * drawn), BoneCategory, BoneMask, b2Vec2(0.0f, 0.0f));
    // Made where the reference pose puts it: a body made at the origin and moved there would be
    // taken out of the broadphase's tree and put in again. A place that is no number (a pose
    // without a scale) leaves it at the origin, as the world refuses such a move.
    float angle = 0.0f;
    const b2Vec2 at = BonePlace(*bone, *reference, angle);
    if (at.IsValid() && std::isfinite(angle)) {
        description.BodyDef().position = at;
        description.BodyDef().angle = angle;
    }
    bone->physics.entity->CreateBody(description);
    if (bone->GetBody() == nullptr) return;

    for (const std::string& name : record.attachedParts) {
        FTCSprite* attached = figure->GetPart(name);
        FTCSprite* attachedReference = ReferencePart(name);
        if (attached == nullptr || attachedReference == nullptr) continue;
        bone->attachedParts.push_back(attached);
        bone->attachedOffsets.push_back(attachedReference->getPosition() - reference->getPosition());
        bone->attachedAngles.push_back(attachedReference->getRotation() - reference->getRotation());
        bone->attachedReferenceRotations.push_back(reference->getRotation());
    }
    if (record.root) m_root = bone.get();
    m_bones.emplace(record.name, std::move(bone));
}

void CharacterRagdoll::AddJoint(const RagdollJointDesc& record, bool breakable) {
    CharacterRagdollBone* parent = GetBone(record.parent);
    CharacterRagdollBone* child = GetBone(record.child);
    FTCSprite* reference = ReferencePart(record.child);
    // A bone the kind removed leaves its joint without an end, and a bone listed under its own
    // key is not its own parent: either joint is skipped.
    if (parent == nullptr || child == nullptr || reference == nullptr || parent == child) return;

    const float scaleX = m_owner.GetRagdollNode()->getScaleX();
    const bool mirrored = m_owner.IsRagdollOwnerEnemy() ? scaleX > 0.0f : scaleX < 0.0f;
    // The joint turns where the child part turns, its pivot, as the reference pose places it: the
    // pivot's offset from the box's centre is turned with the part, or a part the pose has turned
    // would hang from a point beside its joint and swing away from its parent.
    const float turn = -reference->getRotation() * kPi / 180.0f;
    b2Vec2 fromCentre = ToMetres(Rotate(CentreOffset(*reference) + child->offset, turn) * DrawnScale(m_owner.GetRagdollFigure()));
    if (scaleX < 0.0f) fromCentre.x = -fromCentre.x;
    const b2Vec2 anchor = child->GetBody()->GetWorldCenter() - fromCentre;

    b2RevoluteJointDef def;
    def.Initialize(parent->GetBody(), child->GetBody(), anchor);
    def.collideConnected = false;
    def.enableLimit = true;
    def.lowerAngle = mirrored ? -record.upperAngle : record.lowerAngle;
    def.upperAngle = mirrored ? -record.lowerAngle : record.upperAngle;
    if (record.torque > 0.0f) {
        def.enableMotor = true;
        def.motorSpeed = 0.0f;
        def.maxMotorTorque = record.torque;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<IJointOwner*>(this));
    child->physics.joint = PhysicsWorld::CreateJoint(def);
    if (breakable) child->physics.BreakJoint(DeadBreakForce, DeadBreakDelay);
}

b2Vec2 CharacterRagdoll::BonePlace(const CharacterRagdollBone& bone, FTCSprite& part, float& radians) const {
    const CCPoint local = Rotate(CentreOffset(part) + bone.offset, -part.getRotation() * kPi / 180.0f);
    CCPoint point = part.getPosition() + local;
    float angle = part.getRotation();
    if (m_owner.GetRagdollNode()->getScaleX() < 0.0f) {
        point.x = -point.x;
        angle = 180.0f - angle;
    }
    radians = -angle * kPi / 180.0f;
    return ToMetres(m_owner.GetRagdollNode()->getPosition() + point * DrawnScale(m_owner.GetRagdollFigure()));
}

void CharacterRagdoll::PlaceBone(CharacterRagdollBone& bone, FTCSprite* part) {
    if (part == nullptr || bone.GetBody() == nullptr) return;
    float angle = 0.0f;
    const b2Vec2 at = BonePlace(bone, *part, angle);
    PhysicsWorld::SetTransform(bone.GetBody(), at, angle);
}

void CharacterRagdoll::Release() {
    DropBonesReleasedInStep();
    // The bones' entities destroy their bodies, and Box2D the joints on them (ForgetJoint clears
    // every pointer to those); inside the step both wait until it has ended.
    // The map is emptied first: Box2D reports the joints it destroys with each body (ForgetJoint),
    // which must not walk a map that is being torn down.
    m_visitOrder.clear();
    auto bones = std::move(m_bones);
    m_bones.clear();
    m_root = nullptr;
    // The body is the owner's again: a kind may delete it once the ragdoll has gone.
    m_mainBody = nullptr;
    if (PhysicsWorld::IsLocked()) {
        // Asked from a contact callback: the contact listener still holds a bone's entity when the
        // callback returns. The bodies go after the step; the entities wait for the next call made
        // outside it.
        for (auto& [name, bone] : bones) {
            if (bone->physics.entity) bone->physics.entity->DestroyBody();
            m_bonesReleasedInStep.push_back(std::move(bone));
            m_bonesPendingDrop = true;
        }
    }
    bones.clear();
    if (m_sensor) m_sensor->SetActive(false);
}

void CharacterRagdoll::ReleaseReferenceFigure() {
    if (m_referenceFigure == nullptr) return;
    m_referenceFigure->release();
    m_referenceFigure = nullptr;
    m_referenceAnimation.clear();
}

CharacterRagdollBone* CharacterRagdoll::GetBone(const std::string& name) const {
    auto found = m_bones.find(name);
    return found != m_bones.end() ? found->second.get() : nullptr;
}

void CharacterRagdoll::SyncSensor(bool ownerLying) {
    DropBonesReleasedInStep();
    if (!m_sensor) return;
    // The body's own state is asked: a switch asked for inside the step was only recorded.
    b2Body* sensor = m_sensor->GetBody();
    if (ownerLying && m_root != nullptr && m_root->GetBody() != nullptr) {
        if (!m_sensor->IsActive() || (sensor != nullptr && !sensor->IsEnabled())) m_sensor->SetActive(true);
        // A lying body mostly stays put: the sensor is only moved when its root has.
        const b2Vec2& place = m_root->GetBody()->GetPosition();
        if (sensor != nullptr && (!(sensor->GetPosition() == place) || sensor->GetAngle() != 0.0f))
            PhysicsWorld::SetTransform(sensor, place, 0.0f);
    } else if (m_sensor->IsActive() || (sensor != nullptr && sensor->IsEnabled())) {
        m_sensor->SetActive(false);
    }
}

void CharacterRagdoll::ForgetJoint(b2Joint* joint) {
    for (auto& [name, bone] : m_bones) bone->physics.ForgetJoint(joint);
}

float CharacterRagdoll::GetRestSpeed() const {
    if (m_bones.empty()) return 0.0f;
    float sum = 0.0f;
    for (const CharacterRagdollBone* bone : m_visitOrder)
        if (b2Body* body = bone->GetBody()) sum += body->GetLinearVelocity().LengthSquared();
    return sum / static_cast<float>(m_bones.size());
}

void CharacterRagdoll::Update(float dt) {
    DropBonesReleasedInStep();
    const bool dead = m_owner.IsRagdollOwnerDead();
    if ((m_mode & kModeOther) != 0 && !dead && m_root != nullptr && m_root->GetBody() != nullptr &&
        m_root->GetBody()->GetType() != b2_staticBody)
        m_root->GetBody()->SetLinearVelocity(m_dragVelocity);

    FTCCharacter* figure = m_owner.GetRagdollFigure();
    if ((m_mode & kModeDeath) != 0 && !m_bones.empty() && GetRestSpeed() < RestSpeedLimit && dead) {
        if (m_elapsed > DisappearAfter && !m_disappeared) FadeOut();
        if (figure != nullptr) figure->Overlays().Update();
    }
    if (m_disappeared || m_bones.empty()) return;

    if (figure != nullptr) {
        const auto& parts = figure->GetParts();  // poses a pending frame first
        if (figure != m_partsToHideFigure || figure->Skeleton().GetVersion() != m_partsToHideVersion) {
            m_partsToHide.clear();
            for (const auto& [name, part] : parts) m_partsToHide.push_back(part);
            m_partsToHideFigure = figure;
            m_partsToHideVersion = figure->Skeleton().GetVersion();
        }
        for (FTCSprite* part : m_partsToHide) part->setVisible(false);
    }
    const bool mirrored = m_owner.GetRagdollNode()->getScaleX() < 0.0f;
    // Placing the parts moves none of the figure: its place is read once.
    CCPoint figurePosition = figure != nullptr ? figure->getPosition() : CCPoint(0.0f, 0.0f);
    if (mirrored) figurePosition.x = -figurePosition.x;
    const float drawn = DrawnScale(figure);
    for (CharacterRagdollBone* bone : m_visitOrder) {
        b2Body* body = bone->GetBody();
        if (body == nullptr || bone->part == nullptr) continue;
        const CCPoint centre = CentreOffset(*bone->part) + bone->offset;
        CCPoint position = ScreenUtils::PhysicsToScreen(CCPoint(body->GetPosition().x, body->GetPosition().y));
        float angle = body->GetAngle();
        if (mirrored) {
            position.x = -position.x;
            angle = kPi - angle;
        }
        bone->part->setPosition((position - figurePosition) / drawn - Rotate(centre, angle));
        bone->part->setRotation(angle * -180.0f / kPi);
        bone->part->setVisible(true);
        if (!bone->physics.breakableJoints.empty()) bone->physics.UpdateJoints(dt);
        for (size_t i = 0; i < bone->attachedParts.size(); ++i) {
            FTCSprite* attached = bone->attachedParts[i];
            attached->setPosition(bone->part->getPosition() +
                                  Rotate(bone->attachedOffsets[i],
                                         angle + bone->attachedReferenceRotations[i] * kPi / 180.0f));
            attached->setRotation(bone->part->getRotation() + bone->attachedAngles[i]);
            attached->setVisible(true);
        }
    }
    if (figure != nullptr) figure->Overlays().Update();

    if (m_mainBody != nullptr && m_root != nullptr && m_root->GetBody() != nullptr) {
        PhysicsWorld::SetTransform(
            m_mainBody, b2Vec2(m_root->GetBody()->GetPosition().x + m_rootOffset.x, m_mainBody->GetPosition().y), 0.0f);
        if (m_mainBody->GetType() != b2_staticBody) m_mainBody->SetLinearVelocity(m_root->GetBody()->GetLinearVelocity());
        m_owner.GetRagdollNode()->setPosition(
            ScreenUtils::PhysicsToScreen(CCPoint(m_mainBody->GetPosition().x, m_mainBody->GetPosition().y)));
    }
    m_elapsed += dt;
}

void CharacterRagdoll::FadeOut() {
    auto sink = [](FTCSprite* part) {
        part->runAction(engine::CCSpawn::createWithTwoActions(
            engine::CCFadeOut::create(3.0f),
            engine::CCEaseIn::create(engine::CCMoveBy::create(10.0f, CCPoint(0.0f, -part->getContentSize().height)),
                                     2.0f)));
    };
    for (auto& [name, bone] : m_bones) {
        if (bone->part != nullptr) sink(bone->part);
        for (FTCSprite* attached : bone->attachedParts) sink(attached);
    }
    m_disappeared = true;  // before the owner releases the bones
    ReleaseReferenceFigure();  // a dead character that has faded away lies down no more
    m_owner.DisappearFromRagdoll();
}

void CharacterRagdoll::ApplyHit(const AttackData& attack, bool fatal) {
    CharacterRagdollBone* bone = m_root;
    b2Vec2 impulse = m_owner.GetHitImpulse(attack, fatal, bone);
    const float targetX =
        attack.target != nullptr ? attack.target->getPositionX() : m_owner.GetRagdollNode()->getPositionX();
    if (attack.attacker != nullptr && targetX < attack.attacker->GetPosition().x) impulse.x = -impulse.x;
    impulse = CharacterBase::ScaleRagdollImpulse(attack, impulse);
    impulse = m_owner.AdjustHitImpulse(attack, impulse);
    if (bone == nullptr || bone->GetBody() == nullptr) return;
    b2Body* body = bone->GetBody();
    b2Vec2 point = body->GetWorldCenter();
    if (const b2Fixture* fixture = body->GetFixtureList()) {
        const b2AABB box = PhysicsWorld::FixtureBounds(fixture);
        const b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
        // Across first, then up: two draws as arguments of one call run in no fixed order.
        const float across = Random::Float(-half.x, half.x);
        const float up = Random::Float(-half.y, half.y);
        point += b2Vec2(across, up);
    }
    const bool dynamic = body->GetType() == b2_dynamicBody;
    if (dynamic) body->ApplyLinearImpulse(impulse, point, true);
    // Drawn for every hit, so the shared generators advance alike whatever the bone is.
    const int r = Random::Int(0, 100);
    const float angular = impulse.Length() / 10.0f;
    if (dynamic) body->ApplyAngularImpulse(r <= 49 ? -angular : angular, true);
}

std::vector<int> CharacterRagdoll::PickRandomIndices(int count, int n) {
    if (!m_random) m_random = std::make_unique<std::mt19937>(Random::NewSeed());
    std::vector<int> indices(static_cast<size_t>(std::max(n, 0)));
    std::iota(indices.begin(), indices.end(), 0);
    std::shuffle(indices.begin(), indices.end(), *m_random);
    indices.resize(static_cast<size_t>(std::clamp(count, 0, n)));
    return indices;
}

void CharacterRagdoll::BreakRandomJoints(int count, float force, float delay) {
    std::vector<int> indices = PickRandomIndices(count, static_cast<int>(m_bones.size()));
    std::sort(indices.begin(), indices.end());
    size_t next = 0;
    int position = 0;
    for (auto& [name, bone] : m_bones) {
        if (next >= indices.size()) break;
        if (position == indices[next]) {
            bone->physics.BreakJoint(force, delay);
            ++next;
        }
        ++position;
    }
}

void CharacterRagdoll::Drag(const CCPoint& point) {
    if (m_owner.IsRagdollOwnerDead() || m_root == nullptr || m_root->GetBody() == nullptr) return;
    m_dragVelocity = ToMetres(point) - m_root->GetBody()->GetPosition();
}

void CharacterRagdoll::StandUp(float value) {
    if (m_bones.empty()) return;
    if (FTCCharacter* figure = m_owner.GetRagdollFigure()) figure->CapturePose();
    if (m_mainBody != nullptr && m_root != nullptr && m_root->GetBody() != nullptr &&
        b2Distance(m_mainBody->GetPosition(), m_root->GetBody()->GetPosition()) > m_standUpDistance)
        PhysicsWorld::SetTransform(m_mainBody, m_root->GetBody()->GetPosition() + m_rootOffset, 0.0f);
    auto data = std::make_shared<StandingUpData>();
    data->rootPart = m_root != nullptr ? m_root->part : nullptr;
    data->value = value;
    Release();
    m_owner.OnRagdollStoodUp(data);
}

void CharacterRagdoll::TeleportTo(const b2Vec2& point) {
    // Without a root (the character disappeared) only the owner's body, if it still has one, moves.
    const b2Vec2 shift = m_root != nullptr && m_root->GetBody() != nullptr
                             ? point - m_rootOffset - m_root->GetBody()->GetPosition()
                             : b2Vec2(0.0f, 0.0f);
    if (b2Body* body = m_mainBody != nullptr ? m_mainBody : m_owner.GetRagdollMainBody()) {
        PhysicsWorld::SetTransform(body, point, 0.0f);
        m_owner.GetRagdollNode()->setPosition(
            ScreenUtils::PhysicsToScreen(CCPoint(body->GetPosition().x, body->GetPosition().y)));
    }
    for (auto& [name, bone] : m_bones)
        if (b2Body* body = bone->GetBody()) PhysicsWorld::SetTransform(body, body->GetPosition() + shift, 0.0f);
}

}  // namespace game
