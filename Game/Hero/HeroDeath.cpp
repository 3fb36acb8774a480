#include "Game/Hero/HeroDeath.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

namespace {


const bool kRegistered = HeroStateFactory::Register(CharStateDeath, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroDeath>(id, owner);
});

}  // namespace

void HeroDeath::OnEnter() {
    if (m_owner->HasAnimation(AnimDeath)) {
        m_owner->PlayAnimation(AnimDeath, FTCCharacter::kKeepWhenSame, 0.2f, engine::CCPoint(0, 0), 0);
        return;
    }
    // The blow's record (or nothing) goes on unread; the machine then reports 13 as current and
    // this state as the previous one.
    const std::shared_ptr<void> data = GetData();
    m_owner->SetState(CharStateRagdoll, data);
}

void HeroDeath::Update(float dt) {
    b2Body* body = m_owner->GetBody();
    if (body != nullptr && body->GetType() != b2_staticBody)
        PhysicsWorld::SetLinearVelocity(body, b2Vec2(0.0f, body->GetLinearVelocity().y));
}

}  // namespace game
