/*
 * Holds the hero still in the block pose and decides at each update whether to keep it. Entry
 * records the body's height and restarts the calm timer; updates compare against both to choose
 * between blocking on, standing and falling.
 */
#include "Game/Hero/HeroBlock.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

namespace {

const bool kRegistered = HeroStateFactory::Register(CharStateBlock, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroBlock>(id, owner);
});

}  // namespace

void HeroBlock::OnEnter() {
    if (b2Body* body = m_owner->GetBody()) m_entryHeight = body->GetPosition().y;
    // Each block starts its own count, so a block command with nothing ahead still holds the
    // guard for half a second.
    m_calmTime = 0.0f;
    m_owner->PlayAnimation(AnimBlock, FTCCharacter::kLoop, 0.1f, engine::CCPoint(0, 0), 0);
    m_owner->SetWeaponVisible(true);
    RunStatistics::Instance().OnBlock();
}

void HeroBlock::Update(float dt) {
    b2Body* body = m_owner->GetBody();
    if (body != nullptr) PhysicsWorld::SetLinearVelocity(body, b2Vec2(0.0f, body->GetLinearVelocity().y));

    if (ICharacterWorld::Current().HasThreatAhead(m_owner)) {
        m_calmTime = 0.0f;
    } else {
        m_calmTime += dt;
        // The limit itself does not lower the guard: with steps of 0.25 s the sum reads 0.25, 0.5,
        // 0.75, and the third step does it.
        if (m_calmTime > CalmTimeToLower) m_owner->SetState(CharStateRunningIdle);
    }

    if (body != nullptr && m_entryHeight - body->GetPosition().y > FallDrop) m_owner->SetState(CharStateFall);
}

}  // namespace game
