#pragma once
// Flight of a winged enemy in front of the hero. Each sub-state of the kind names a box of
// comfortable places: a band of distances to the hero and a band of heights above the ground.
// Every step accelerates the owner back into the box of its sub-state, keeps it inside its
// movement zone (unless zone-free), clamps the velocity to the sub-state's limits and hands it to
// the body. After a random time the kind's transition picks the next sub-state. It never takes
// over a state, so the behaviours after it keep running.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Characters/EnemyBehaviour.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

template <typename StateId>
struct FlyingStateParams {
    StateId id{};
    engine::CCPoint nearBound{0.0f, 0.0f};  // distance to the hero, height above the ground (points)
    engine::CCPoint farBound{0.0f, 0.0f};
    float minDuration = 0.0f, maxDuration = 0.0f;  // seconds
    b2Vec2 minVelocity{0.0f, 0.0f}, maxVelocity{0.0f, 0.0f};  // m/s
    b2Vec2 approach{0.0f, 0.0f};  // acceleration limits when too far or too high (negative)
    b2Vec2 retreat{0.0f, 0.0f};   // and when too near or too low (positive)
};

template <typename StateId>
class FlyingMove : public EnemyBehaviour {
public:
    using Params = FlyingStateParams<StateId>;
    using Transition = std::function<StateId(StateId)>;

    static constexpr float BounceTime = 0.4f;     // seconds pushed back from a zone edge
    static constexpr float FarAway = 400.0f;      // beyond it a random point of the zone is aimed at
    static constexpr float ChaseAcceleration = 25.0f;  // behind or below the hero
    static constexpr float ProbeLength = 40.0f;   // metres
    // The velocity on an axis is damped while the owner's level coordinate on it lies between the
    // band's bounds (the flight was tuned with this test, so it stays as it is).
    static constexpr float Damping = 0.7f;

    FlyingMove(Enemy* owner, const std::vector<Params>& records, Transition transition, bool zoneFree)
        : EnemyBehaviour(owner), zoneFree(zoneFree), m_transition(std::move(transition)) {
        for (const Params& record : records) m_params.emplace(record.id, record);
        if (!m_params.empty()) current = m_params.begin()->first;
        m_velocity.x = Random::Float(-2.0f, 2.0f);
        m_velocity.y = Random::Float(-2.0f, 2.0f);
    }

    void OnEnter(const std::shared_ptr<void>&) override {
        m_owner->PlayAnimation(AnimRun, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, 0.2f);
    }

    int Update(float dt) override {
        Step(dt);
        b2Body* body = m_owner->GetBody();
        if (body != nullptr && m_owner->GetCurrentStateId() != CharStateRagdoll && body->GetType() != b2_staticBody)
            body->SetLinearVelocity(m_velocity);
        return 0;
    }

    void Step(float dt) {
        const Params p = m_params[current];  // a sub-state without a record gets an empty one
        const engine::CCRect* zone = EnemyRegistry::Instance().GetZone(m_owner);
        CharacterBase* hero = IEnemyWorld::Instance().GetHero();
        const engine::CCPoint pos = m_owner->getPosition();
        const engine::CCSize size = m_owner->getContentSize();
        const engine::CCPoint heroAt = hero != nullptr ? hero->getPosition() : pos;

        float d = std::fabs(heroAt.x - pos.x);
        if (d > FarAway * rangeScale && zone != nullptr)
            d = std::fabs(Random::Float(zone->getMinX(), zone->getMaxX()) - pos.x);
        m_owner->SetFlipped(heroAt.x > pos.x);

        float ax = 0.0f;
        if (d > p.farBound.x) ax = std::max(p.approach.x, p.farBound.x - d);
        else if (d < p.nearBound.x) ax = std::min(p.retreat.x, p.nearBound.x - d);
        if (heroAt.x > pos.x) ax = ChaseAcceleration;
        if (!zoneFree && zone != nullptr) {
            if (pos.x - size.width < zone->getMinX() || m_leftTimer > 0.0f) {
                ax = -p.approach.x;
                if (m_leftTimer <= 0.0f) m_leftTimer = BounceTime;
            } else if (pos.x + size.width > zone->getMaxX() || m_rightTimer > 0.0f) {
                ax = p.approach.x;
                if (m_rightTimer <= 0.0f) m_rightTimer = BounceTime;
            }
        }
        m_velocity.x += ax * dt;
        if (p.nearBound.x < pos.x && pos.x < p.farBound.x) m_velocity.x *= Damping;
        m_velocity.x = std::max(std::min(m_velocity.x, p.maxVelocity.x), p.minVelocity.x);

        m_timeInState += dt;
        if (m_timeInState > m_stateDuration) {
            current = m_transition ? m_transition(current) : current;
            m_timeInState = 0.0f;
            const Params& next = m_params[current];
            m_stateDuration = Random::Float(next.minDuration, next.maxDuration);
        }

        float ay = m_acceleration.y;
        const engine::CCPoint from = ScreenUtils::ScreenToPhysics(
            engine::CCPoint(pos.x + size.width / 2.0f, pos.y + size.height));
        float distance = 0.0f;
        if (ICharacterWorld::Current().RayCastGround(b2Vec2(from.x, from.y), b2Vec2(from.x, from.y - ProbeLength),
                                                     distance)) {
            m_height = ScreenUtils::PhysicsToScreen(engine::CCPoint(0.0f, distance)).y;
            if (m_height < p.nearBound.y) ay = std::min(p.retreat.y, p.nearBound.y - m_height);
            else if (m_height > p.farBound.y) ay = std::max(p.approach.y, p.farBound.y - m_height);
            else ay = 0.0f;
        }
        if (heroAt.y > pos.y) ay = ChaseAcceleration;
        if (!zoneFree && zone != nullptr) {
            if (pos.y - size.height < zone->getMinY() || m_bottomTimer > 0.0f) {
                ay = -p.approach.y;
                if (m_bottomTimer <= 0.0f) m_bottomTimer = BounceTime;
            } else if (pos.y + size.height > zone->getMaxY() || m_topTimer > 0.0f) {
                ay = p.approach.y;
                if (m_topTimer <= 0.0f) m_topTimer = BounceTime;
            }
        }
        m_velocity.y += ay * dt;
        if (p.nearBound.y < pos.y && pos.y < p.farBound.y) m_velocity.y *= Damping;
        m_velocity.y = std::max(std::min(m_velocity.y, p.maxVelocity.y), p.minVelocity.y);
        m_acceleration = b2Vec2(ax, ay);

        for (float* timer : {&m_leftTimer, &m_bottomTimer, &m_rightTimer, &m_topTimer})
            if (*timer > 0.0f) *timer -= dt;
    }

    const b2Vec2& GetVelocity() const { return m_velocity; }
    float GetHeight() const { return m_height; }
    bool HasRecord(StateId id) const { return m_params.count(id) != 0; }

    // The kinds steer it directly: the gargoyle sends it away this way.
    StateId current{};
    bool zoneFree = false;
    float rangeScale = 1.0f;

private:
    std::map<StateId, Params> m_params;
    Transition m_transition;
    float m_timeInState = 0.0f;
    float m_stateDuration = 0.0f;
    b2Vec2 m_velocity{0.0f, 0.0f};
    b2Vec2 m_acceleration{0.0f, 0.0f};
    float m_height = 0.0f;
    float m_leftTimer = 0.0f, m_bottomTimer = 0.0f, m_rightTimer = 0.0f, m_topTimer = 0.0f;
};

}  // namespace game
