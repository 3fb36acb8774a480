#pragma once
// A small concrete character for the hero tests: a dynamic box body of its own, a plain attacker
// and the hooks the tests want to watch.
#include <optional>

#include "Game/Characters/CharacterBase.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game::herotest {

class TestCharacter : public CharacterBase {
public:
    explicit TestCharacter(BatchNodeLayer* layer = nullptr, bool enemy = true, bool preload = false,
                           const std::string& name = "test_figure")
        : CharacterBase(name, layer, enemy, preload) {}
    ~TestCharacter() override {
        if (m_body != nullptr) PhysicsWorld::DestroyBody(m_body);
    }

    std::string GetName() const override { return "Test::Character"; }
    void OnAttacked(IAttacker*, const std::shared_ptr<AttackData>& attack) override { lastAttack = attack; }
    b2Body* GetBody() override { return m_body; }
    int GetDamage() override { return damage; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData&) override { return push; }

    // A dynamic 0.5 x 1 m box at the point (metres).
    b2Body* MakeBody(const b2Vec2& at, b2BodyType type = b2_dynamicBody) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        m_body = PhysicsWorld::CreateBody(def);
        b2PolygonShape shape;
        shape.SetAsBox(0.25f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        fixture.filter.maskBits = 0;
        m_body->CreateFixture(&fixture);
        return m_body;
    }

    int damage = 10;
    std::optional<b2Vec2> push;
    std::shared_ptr<AttackData> lastAttack;

private:
    b2Body* m_body = nullptr;
};

// An attacker that is no character (a stand-in for traps and the totem).
class TestAttacker : public IAttacker {
public:
    explicit TestAttacker(const engine::CCPoint& at = engine::CCPoint(0.0f, 0.0f)) : position(at) {}
    int GetDamage() override { return damage; }
    engine::CCPoint GetPosition() override { return position; }
    bool IgnoresBlock() override { return ignoresBlock; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData&) override { return push; }

    engine::CCPoint position;
    int damage = 10;
    bool ignoresBlock = false;
    std::optional<b2Vec2> push;
};

}  // namespace game::herotest
