#pragma once
// What the trap tests share: a character body that meets trap sensors (hero-like or enemy-like),
// and a fixture with a level host, a segment layer and traps built as the loader builds them.
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Characters/AttackData.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Traps/Trap.h"
#include "Game/Traps/TrapFactory.h"
#include "Support/FakeLevelHost.h"

namespace traptest {

constexpr float kStep = 0.0166f;

// A box body with the character as its entity's owner, so traps find it on the contact.
class Walker {
public:
    Walker(bool enemy, const b2Vec2& at) : character(new game::herotest::TestCharacter(nullptr, enemy)) {
        character->autorelease();
        character->retain();
        character->setContentSize(engine::CCSize(20.0f, 60.0f));
        character->AddTargetZone(2, "torso", 1.0f, static_cast<game::CharacterAnimationId>(0));
        entity = std::make_unique<game::PhxEntity>(enemy ? game::PhxKindEnemy : game::PhxKindHero, character);
        game::BodyDesc body;
        body.BodyDef().type = b2_dynamicBody;
        body.BodyDef().position = at;
        body.BodyDef().gravityScale = 0.0f;
        body.AddBox(0.3f, 0.9f, b2Vec2(0.0f, 0.0f), 0.0f);
        body.CurrentFixture().filter.categoryBits = enemy ? game::Collision::Enemy : game::Collision::Hero;
        body.CurrentFixture().filter.maskBits = 0xFFFF;
        entity->CreateBody(body);
    }
    ~Walker() {
        entity.reset();
        character->release();
    }
    void MoveTo(const b2Vec2& at) { game::PhysicsWorld::SetTransform(entity->GetBody(), at, 0.0f); }

    game::herotest::TestCharacter* character;
    std::unique_ptr<game::PhxEntity> entity;
};

class TrapFixture : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::PhysicsWorld::Reset();
        game::ILevelObjectHost::SetCurrent(&host);
        host.segmentLayer = layer = game::BatchNodeLayer::create();
        layer->retain();
        game::Trap::ResetWarningSigns();
    }
    void TearDown() override {
        for (game::GameObject* object : std::vector<game::GameObject*>(host.added)) host.Drop(object);
        owned.clear();
        layer->release();
        game::ILevelObjectHost::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    // A trap of the kind names built as the loader builds it, at (10, 2) m.
    game::Trap* Build(const std::string& names, const std::string& props = "", int level = 3,
                      const engine::CCSize& tiles = engine::CCSize(2, 1)) {
        auto context = std::make_unique<game::TrapContext>(level, props, tiles, layer, engine::CCPoint(36.0f, 72.0f), 0);
        game::Trap* trap = game::TrapFactory::Instance()->CreateByName(names, context);
        if (trap != nullptr) {
            trap->setPosition(engine::CCPoint(320.0f, 64.0f));
            host.AddLevelObject(nullptr, trap, 0);
            trap->retain();  // the level's reference
            owned.emplace_back(trap);
        }
        return trap;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) game::PhysicsWorld::Step(kStep, 8, 8);
    }
    // Level steps: the trap's update, then the physics step.
    static void Run(game::Trap* trap, int n) {
        for (int i = 0; i < n; ++i) {
            trap->Update(kStep);
            game::PhysicsWorld::Step(kStep, 8, 8);
        }
    }
    // The level lets go of the trap and the last reference to it goes.
    void Destroy(game::Trap* trap) {
        host.Drop(trap);
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            if (it->get() == trap) {
                owned.erase(it);
                break;
            }
        }
    }

    struct Release {
        void operator()(game::Trap* trap) const { trap->release(); }
    };
    testsupport::FakeLevelHost host;
    game::BatchNodeLayer* layer = nullptr;
    std::vector<std::unique_ptr<game::Trap, Release>> owned;
};

}  // namespace traptest
