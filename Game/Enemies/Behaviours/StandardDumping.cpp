/*
 * Alternates between a standing loop and a taunt, driven by one clock, m_elapsed, and a random
 * m_interval. Update starts the taunt and returns 1 while it runs; OnTauntEnd brings back the
 * standing loop. The clock is not reset on entry or exit, so idle time adds up over several
 * visits.
 */
#include "Game/Enemies/Behaviours/StandardDumping.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/Random.h"

namespace game {

void StandardDumping::OnEnter(const std::shared_ptr<void>&) {
    m_taunting = false;
    m_interval = Random::Float(ShortestInterval, LongestInterval);
    m_stand.Play(*m_owner, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f);
}

void StandardDumping::OnExit() { m_taunting = false; }

int StandardDumping::Update(float dt) {
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    const float heroX = hero != nullptr ? hero->getPositionX() : m_owner->getPositionX();
    // The upper limit also ends a taunt whose end callback never came, and restarts the clock for
    // an enemy that has no taunt animation.
    if (m_elapsed > LongestInterval) {
        m_elapsed = 0.0f;
        m_interval = Random::Float(ShortestInterval, LongestInterval);
        m_taunting = false;
    } else if (m_taunting) {
        m_elapsed += dt;
        return 1;
    }
    if (m_elapsed > m_interval && m_owner->HasAnimation(AnimTaunt)) {
        if (FTCAnimationHandle* handle = m_owner->PlayAnimation(AnimTaunt, FTCCharacter::kKeepWhenSame, 0.2f))
            handle->endCallback = FTCAnimationCallback(this, &StandardDumping::OnTauntEnd);
        if (b2Body* body = m_owner->GetBody(); body != nullptr && body->GetType() != b2_staticBody)
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_owner->SetFlipped(heroX > m_owner->getPositionX());
        m_taunting = true;
        m_interval = Random::Float(ShortestInterval, LongestInterval);
        m_elapsed = 0.0f;
        const float d = m_owner->getPositionX() - heroX;
        // The range is lopsided: d is positive when the owner is right of the hero, where it is
        // heard up to 400 units away, but on the left only up to 100.
        if (hero != nullptr && ((d > 0.0f && d < 400.0f) || (d > -100.0f && d < 0.0f))) m_owner->PlayTauntSound();
        return 1;
    }
    m_elapsed += dt;
    m_owner->SetFlipped(m_owner->getPositionX() < heroX);
    return 0;
}

void StandardDumping::OnTauntEnd(void*, FTCAnimationEventArgs&) {
    m_stand.Play(*m_owner, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f);
    m_taunting = false;
}

}  // namespace game
