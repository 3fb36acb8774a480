/*
 * Brakes the hero through its own m_speed, which each update writes to the body over whatever
 * horizontal speed physics left there. Entry chooses between braking out of the run and standing
 * at once; the run-end animation's callback then starts the stand loop. Update also watches for a
 * drop and for a threat ahead, which lead to the fall and block states.
 */
#include "Game/Hero/HeroStand.h"

#include <algorithm>

#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

namespace {

constexpr float StandBlend = 0.2f;  // seconds
constexpr float RunEndBlend = 0.1f;

const bool registered = HeroStateFactory::Register(CharStateRunningIdle, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroStand>(id, owner);
});

}  // namespace

HeroStand::HeroStand(CharacterStateId id, Character* owner) : HeroState(id, owner) {}

void HeroStand::OnEnter() {
    b2Body* body = m_owner->GetBody();
    m_entryHeight = body != nullptr ? body->GetPosition().y : 0.0f;
    m_speed = 0.0f;
    m_stopped = false;
    const float vx = body != nullptr ? body->GetLinearVelocity().x : 0.0f;
    if (m_owner->GetStateMachine().GetPreviousStateId() == CharStateMove && vx > 0.0f) {
        // Braking out of the run: the run's end, then the stand loop.
        if (FTCAnimationHandle* handle = m_owner->PlayAnimation(AnimRunEnd, FTCCharacter::kKeepWhenSame, RunEndBlend))
            handle->endCallback = FTCAnimationCallback(this, &HeroStand::OnRunEndAnimationEnd);
        // Capped, so a body pushed beyond the run speed brakes from the run speed: 9 m/s with a
        // run speed of 6 starts at 6.
        m_speed = std::min(vx, m_owner->GetRunSpeed());
    } else {
        m_owner->PlayAnimation(AnimStand, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, StandBlend);
    }
    // A stop counts like a block, unless the caller says it does not (the end-of-level totem).
    const auto* counts = GetDataAs<GenericData<bool>>();
    if (counts == nullptr || counts->value) RunStatistics::Instance().OnBlock();
}

void HeroStand::Update(float dt) {
    b2Body* body = m_owner->GetBody();
    if (body != nullptr) {
        PhysicsWorld::SetLinearVelocity(body, b2Vec2(m_speed, body->GetLinearVelocity().y));
        if (m_entryHeight - body->GetPosition().y > FallDrop) m_owner->SetState(CharStateFall);
    }
    // Lowered after it was written to the body: from 6 m/s with 0.1 s steps the body gets 6, then
    // 3, and the second update marks the stop. Entries that start at 0 are marked on the first
    // update.
    m_speed -= Braking * dt;
    if (m_speed <= 0.0f) {
        m_stopped = true;
        m_speed = 0.0f;
    }
    if (ICharacterWorld::Current().HasThreatAhead(m_owner)) m_owner->SetState(CharStateBlock);
}

void HeroStand::OnRunEndAnimationEnd(void*, FTCAnimationEventArgs&) {
    // The end can arrive after the state was left; without this test the stand loop would replace
    // the next state's animation.
    if (m_owner->GetCurrentState() == this)
        m_owner->PlayAnimation(AnimStand, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, StandBlend);
}

}  // namespace game
