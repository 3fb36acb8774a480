#pragma once
// What the hero tests share: a hero whose bodies are built for a tile of 1 x 1 m in a fresh world,
// whose machine holds scripted states (every hero id, each recording the events offered to it and
// taking those it is told to), a plain attacker and a small enemy that records the blows it takes.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Characters/AttackData.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterState.h"
#include "Game/Hero/HeroStateFactory.h"
#include "Game/Characters/IBlockingState.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Characters/IFallState.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/ServicesFixture.h"
#include "Game/Utils/ScreenUtils.h"
#include "Support/ScreenSetUp.h"

namespace herotest {

using game::CharacterEvents;
using game::CharacterStateId;

class ScriptedState : public game::CharacterFSMState, public game::IBlockingState, public game::IFallState {
public:
    ScriptedState(CharacterStateId id, std::vector<std::pair<int, int>>* log) : game::CharacterFSMState(id), m_log(log) {}
    bool SetEvent(CharacterEvents event) override {
        m_log->push_back({GetId(), static_cast<int>(event)});
        return handled.count(event) != 0;
    }
    bool CanChangeTo(CharacterStateId) override { return true; }
    bool IsBlocking() override { return blocking; }
    bool IsOnGround() override { return onGround; }

    std::set<CharacterEvents> handled;
    bool blocking = false;
    bool onGround = true;

private:
    std::vector<std::pair<int, int>>* m_log;
};

// An attacker that is neither a character nor a trap.
class PlainAttacker : public game::IAttacker {
public:
    explicit PlainAttacker(int damage, bool ignoresBlock = false) : damage(damage), ignoresBlock(ignoresBlock) {}
    int GetDamage() override { return damage; }
    engine::CCPoint GetPosition() override { return position; }
    bool IgnoresBlock() override { return ignoresBlock; }
    std::optional<b2Vec2> GetPushVelocity(const game::AttackData&) override { return push; }

    int damage;
    bool ignoresBlock;
    engine::CCPoint position{0.0f, 0.0f};
    std::optional<b2Vec2> push;
};

// A small enemy: an enemy-flagged character that records the blows it takes.
class TestEnemy : public game::CharacterBase {
public:
    explicit TestEnemy(const engine::CCPoint& position, const engine::CCSize& size = engine::CCSize(40, 50))
        : CharacterBase("orc", nullptr, true, false) {
        setPosition(position);
        GameObject::setContentSize(size);
    }
    void OnAttacked(game::IAttacker*, const std::shared_ptr<game::AttackData>& attack) override { blows.push_back(attack); }
    b2Body* GetBody() override { return m_entity ? m_entity->GetBody() : nullptr; }
    int GetDamage() override { return damage; }
    float GetRangeFactor() override { return 1.5f; }
    // A dynamic box body at (x, y) metres.
    void MakeBody(float x, float y) {
        m_entity = std::make_unique<game::PhxEntity>(game::PhxKindEnemy, this);
        game::PhxCharacter desc(1.0f);
        desc.BodyDef().position.Set(x, y);
        desc.AddBox(0.5f, 0.5f, b2Vec2(0, 0), 0);
        desc.CurrentFixture().density = 1.0f;
        desc.CurrentFixture().filter.maskBits = 0;
        m_entity->CreateBody(desc);
    }

    // A body whose only fixture is a push box (0x0080) of half size (0.5, 1.8) standing on (x, y).
    void MakePushBody(float x, float y) {
        m_entity = std::make_unique<game::PhxEntity>(game::PhxKindEnemy, this);
        game::PhxCharacter desc(0.0f);
        desc.BodyDef().position.Set(x, y);
        desc.AddBox(0.5f, 1.8f, b2Vec2(0, 1.8f), 0);
        desc.CurrentFixture().filter.categoryBits = 0x0080;
        desc.CurrentFixture().filter.maskBits = 0x0080;
        m_entity->CreateBody(desc);
    }

    std::vector<std::shared_ptr<game::AttackData>> blows;
    int damage = 10;
    bool skipsBlock = false;
    bool solid = true;
    bool bumpEnabled = true;
    std::vector<bool> bumps;

private:
    std::unique_ptr<game::PhxEntity> m_entity;
};

// The enemies of a test level: the nearest one ahead by node positions, in range when the gap
// between the hero's right side and the enemy's left side is within the hero's reach x 1.5.
class TestEnemies : public game::IEnemyQueries {
public:
    TestEnemies() { SetInstance(this); }
    ~TestEnemies() { SetInstance(nullptr); }
    bool IsAnyInRange(game::CharacterBase*) override { return false; }
    void DragRagdolls(const engine::CCPoint&) override {}
    void StopRagdollDrags() override {}
    game::CharacterBase* FindNearestAhead(game::CharacterBase* c, bool& inRange) override {
        inRange = false;
        TestEnemy* best = nullptr;
        float bestDistance = 0.0f;
        for (TestEnemy* e : list) {
            if (e->IsDead() || e->getPosition().x < c->getPosition().x) continue;
            const float d = e->getPosition().getDistanceSq(c->getPosition());
            if (best == nullptr || d < bestDistance) best = e, bestDistance = d;
        }
        if (best == nullptr) return nullptr;
        const float gx = best->getPosition().x - best->getContentSize().width / 2 - c->getPosition().x -
                         c->getContentSize().width / 2;
        const float gy = best->getPosition().y + best->getContentSize().height / 2 - c->getPosition().y -
                         c->getContentSize().height / 2;
        inRange = gx * gx + gy * gy <= c->GetAttackRange() * c->GetAttackRange() * best->GetRangeFactor();
        return best;
    }
    bool SkipsBlock(game::CharacterBase* e) override { return static_cast<TestEnemy*>(e)->skipsBlock; }
    bool IsBumpEnabled(game::CharacterBase* e) override { return static_cast<TestEnemy*>(e)->bumpEnabled; }
    bool IsSolidToHero(game::CharacterBase* e) override { return static_cast<TestEnemy*>(e)->solid; }
    void Bump(game::CharacterBase* e, bool pushRight) override { static_cast<TestEnemy*>(e)->bumps.push_back(pushRight); }

    std::vector<TestEnemy*> list;
};

class HeroTest : public progresstest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        testsupport::StartDirector(&m_renderer, 960, 640);
        game::ScreenUtils::Init();
        game::PhysicsWorld::Reset();
        m_savedTile = game::TileMap::TileSizeInMetres;
        game::TileMap::TileSizeInMetres = engine::CCSize(1.0f, 1.0f);
        game::RunStatistics::Instance().Reset(false);
        hero = std::make_unique<game::Character>(nullptr);
        hero->CreateBodies();
        for (CharacterStateId id : game::HeroStateFactory::HeroStateIds()) {
            auto state = std::make_unique<ScriptedState>(id, &events);
            states[id] = state.get();
            hero->GetStateMachine().AddState(std::move(state), id == game::CharStateMove);
        }
    }
    void TearDown() override {
        hero.reset();
        game::PhysicsWorld::Reset();
        game::TileMap::TileSizeInMetres = m_savedTile;
        testsupport::StopDirector();
        ServicesTest::TearDown();
    }
    // Makes `id` current without entering it.
    void Enter(CharacterStateId id) { ASSERT_TRUE(hero->SetState(id)); }
    std::shared_ptr<game::AttackData> Blow(int zone, float factor, float knockDown = 0.0f) {
        auto zoneRecord = std::make_shared<game::TargetZone>();
        zoneRecord->zone = zone;
        zoneRecord->damageFactor = factor;
        m_zones.push_back(zoneRecord);
        auto data = std::make_shared<game::AttackData>();
        data->target = hero.get();
        data->zone = zoneRecord.get();
        data->knockDown = knockDown;
        return data;
    }
    int Health() { return game::RunStatistics::Instance().GetHealth(); }

    std::unique_ptr<game::Character> hero;
    std::vector<std::pair<int, int>> events;
    std::map<CharacterStateId, ScriptedState*> states;

private:
    engine::NullRenderer m_renderer;
    engine::CCSize m_savedTile;
    std::vector<std::shared_ptr<game::TargetZone>> m_zones;
};

}  // namespace herotest
