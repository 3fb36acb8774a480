/*
 * Moves the hero onto an obstacle by tying his body's position to a climb animation. Entry
 * measures the trigger's corner, picks the climb class from the height in tiles and hooks two
 * callbacks to the animation. The frame callback turns the frame index into a progress fraction,
 * updates place the body by that fraction, and the end callback hands over to the run. A trigger
 * that cannot be climbed goes straight to the run.
 */
#include "Game/Hero/HeroClimb.h"

#include <algorithm>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/TriggerUserData.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

struct ClimbClass {
    int climbClass;
    float maxTiles;        // the class holds heights up to this many tiles
    int jumpAfterFrame;    // a jump is allowed once the frame index is above this
    bool pushed;           // starts with the run speed forward
};

// Heights a hair above a boundary still count as the lower class (float noise in the division).
constexpr float kBoundarySlack = 1e-4f;

// Must stay sorted by maxTiles, because the first record that is high enough wins. The last limit
// is huge so that it takes every greater height.
constexpr ClimbClass kClasses[] = {
    {2, 2.15f, 5, true},
    {3, 3.15f, 12, false},
    {4, 4.15f, 22, false},
    {5, 1e30f, 25, false},
};

constexpr const char* kClimbSounds[] = {"hero_climb_01", "hero_climb_02", "hero_climb_03"};

constexpr int kRunFrameAfterA = 20;
constexpr int kRunFrameAfterB = 0;

const ClimbClass& ClassRecord(int climbClass) {
    for (const ClimbClass& record : kClasses)
        if (record.climbClass == climbClass) return record;
    return kClasses[0];
}

CharacterAnimationId AnimationOfClass(int climbClass, bool toggle) {
    switch (climbClass) {
        case 2: return toggle ? AnimClimbLowA : AnimClimbLowB;
        case 3: return AnimClimb3;
        case 4: return AnimClimb4;
        default: return AnimClimb5;
    }
}

const bool kRegistered = HeroStateFactory::Register(CharStateClimb, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroClimb>(id, owner);
});

}  // namespace

// A height of 2.15 tiles gives class 2, 2.5 gives class 3 and 6 gives class 5. A negative height
// also lands in class 2.
int HeroClimb::ClassOfHeight(float tiles) {
    for (const ClimbClass& record : kClasses)
        if (tiles <= record.maxTiles + kBoundarySlack) return record.climbClass;
    return kClasses[std::size(kClasses) - 1].climbClass;  // not a number
}

void HeroClimb::OnEnter() {
    auto* data = GetDataAs<ClimbData>();
    m_jumpAllowed = false;
    // The first entry turns this true and so selects the A variant of the low climb; later entries
    // alternate, and climbs of other classes flip it too.
    m_lowClimbToggle = !m_lowClimbToggle;
    m_progress = 0.0f;

    bool stuck = false;  // a climb without an animation would never end
    b2Body* body = m_owner->GetBody();
    // The trigger placer always hands over a live trigger; one whose segment has gone since, or a
    // request without one, cannot be climbed and is passed on like a trigger already behind.
    PhxEntity* trigger = data != nullptr ? data->trigger : nullptr;
    b2Body* triggerBody = trigger != nullptr ? trigger->GetBody() : nullptr;
    b2Fixture* fixture = triggerBody != nullptr ? triggerBody->GetFixtureList() : nullptr;

    // Both bodies are dereferenced only after the null tests to their left; a fixture implies a
    // trigger body.
    if (body == nullptr || fixture == nullptr || body->GetPosition().x >= triggerBody->GetPosition().x) {
        PassOn();
    } else {
        const b2AABB box = PhysicsWorld::FixtureBounds(fixture);
        m_target = box.upperBound;
        m_start = body->GetPosition();

        // The offset is measured before Update moves the node to the target, so it spans the whole
        // way from the hero to the corner.
        const engine::CCPoint targetPoints = ScreenUtils::PhysicsToScreen(engine::CCPoint(m_target.x, m_target.y));
        const engine::CCPoint here = m_owner->getPosition();
        const engine::CCPoint offset(targetPoints.x - here.x, targetPoints.y - here.y);

        const float tileHeight = ICharacterWorld::Current().GetTileSizeInMetres().height;
        // Without a valid tile height the division is skipped and the climb counts as 0 tiles,
        // which is class 2.
        const float tiles = tileHeight > 0.0f ? (m_target.y - m_start.y) / tileHeight : 0.0f;
        m_climbClass = ClassOfHeight(tiles);
        const CharacterAnimationId animation = AnimationOfClass(m_climbClass, m_lowClimbToggle);
        m_endRunFrame = animation == AnimClimbLowB ? kRunFrameAfterB : kRunFrameAfterA;
        FTCAnimationHandle* handle =
            m_owner->PlayAnimation(animation, FTCCharacter::kKeepWhenSame, 0.1f, offset, 0);
        m_push = ClassRecord(m_climbClass).pushed ? b2Vec2(m_owner->GetRunSpeed(), 0.0f) : b2Vec2(0.0f, 0.0f);

        if (handle != nullptr) {
            handle->frameCallback = FTCAnimationCallback(this, &HeroClimb::OnClimbFrame);
            handle->endCallback = FTCAnimationCallback(this, &HeroClimb::OnClimbEnd);
        } else {
            stuck = true;
        }
        SoundManager::Instance().PlayEffect(kClimbSounds[Random::Int(0, 3)]);
    }

    m_owner->SetGroundProbeActive(false);
    m_owner->SetWeaponVisible(false);
    if (CharacterFSMState* previous = m_owner->GetStateMachine().GetPreviousState())
        previous->SetEvent(CharacterEvents::Interrupted);
    // Changing state comes last, after the probe, the weapon and the previous state have been
    // dealt with. No end callback will arrive in this case, so the run is requested here.
    if (stuck) m_owner->SetState(CharStateMove, std::make_shared<GenericData<int>>(m_endRunFrame));
}

void HeroClimb::PassOn() {
    m_owner->SetState(CharStateMove);
    ICharacterWorld::Current().ReleaseTriggerLatch();
}

void HeroClimb::OnClimbFrame(void* sender, FTCAnimationEventArgs& args) {
    // For class 2 the jump opens at frame 6. It stays open until the next entry resets it.
    if (args.frame > ClassRecord(m_climbClass).jumpAfterFrame) m_jumpAllowed = true;
    const int frameCount = args.sender != nullptr ? args.sender->GetState().frameCount : 0;
    // An unknown or zero frame count leaves the last progress standing and avoids a division by
    // zero.
    if (frameCount > 0) m_progress = static_cast<float>(args.frame) / static_cast<float>(frameCount);
}

void HeroClimb::OnClimbEnd(void* sender, FTCAnimationEventArgs& args) {
    m_owner->SetState(CharStateMove, std::make_shared<GenericData<int>>(m_endRunFrame));
}

void HeroClimb::Update(float dt) {
    // The push fades by 3 m/s in a step of 1/60 s and is clamped so that it never turns backwards.
    m_push.x = std::max(m_push.x - PushDecay * dt, 0.0f);
    b2Body* body = m_owner->GetBody();
    if (body == nullptr) return;
    PhysicsWorld::SetLinearVelocity(body, m_push);
    const b2Vec2 along = m_progress * m_target + (1.0f - m_progress) * m_start;
    // At progress 0.5 the body is halfway between start and corner; above 0.7 it jumps to the
    // corner and stays there for the rest of the animation.
    PhysicsWorld::SetTransform(body, m_progress > SnapProgress ? m_target : along, 0.0f);
    m_owner->setPosition(ScreenUtils::PhysicsToScreen(engine::CCPoint(m_target.x, m_target.y)));
}

bool HeroClimb::CanChangeTo(CharacterStateId target) {
    // The jump is decided by the frame reached alone and does not consult the transitions; other
    // targets do.
    if (target == CharStateJump) return m_jumpAllowed;
    return HasTransition(target);
}

}  // namespace game
