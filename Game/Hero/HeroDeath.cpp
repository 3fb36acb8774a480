#include "Game/Hero/HeroDeath.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

namespace {


const bool kRegistered = HeroStateFactory::Register(CharStateDeath, [](CharacterStateId id, Character* owner) {
    return std::make_unique<HeroDeath>(id, owner);
});

}  // namespace

void HeroDeath::OnEnter() {
    // A death that no blow brought is a fall (onto a pit's sensor, or out of the level): it costs
    // the run its health as a killing blow does, so the run ends lost, not as a level cleared.
    if (GetData() == nullptr) RunStatistics::Instance().SetDead();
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
