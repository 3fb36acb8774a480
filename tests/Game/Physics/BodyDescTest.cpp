/*
 * Checks body descriptions at two levels: some tests read the Box2D definitions straight from a
 * description, others hand it to a PhxEntity and inspect the body that CreateBody makes in the
 * physics world. Filters are compared as bits, without stepping the world, and one test steps it
 * to see a body fall. The expected categories and masks are written as literal hex numbers, so a
 * changed collision constant shows up here as a failure.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/PhxBone.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhxPickable.h"
#include "Game/Physics/PhxProjectile.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Physics/PhxTrapBody.h"
#include "Game/Physics/PhysicsWorld.h"

using namespace game;

namespace {

// Gives each test its own physics world. Entities are locals of the test body, so they are
// destroyed before TearDown removes the world that holds their bodies.
class BodyDescTest : public ::testing::Test {
protected:
    void SetUp() override { PhysicsWorld::Reset(); }
    void TearDown() override { PhysicsWorld::Destroy(); }
};

// Box2D's category and mask rule, in which both sides must accept each other. It leaves out
// groupIndex, which in Box2D overrides the bits when two fixtures share a nonzero group.
bool Collide(const b2FixtureDef& a, const b2FixtureDef& b) {
    return (a.filter.categoryBits & b.filter.maskBits) != 0 && (b.filter.categoryBits & a.filter.maskBits) != 0;
}

}  // namespace

TEST_F(BodyDescTest, FreshDescriptionIsAStaticAwakeBodyWithoutFixtures) {
    BodyDesc desc;
    const b2BodyDef& def = desc.BodyDef();
    EXPECT_EQ(def.type, b2_staticBody);
    EXPECT_TRUE(def.awake);
    EXPECT_TRUE(def.enabled);
    EXPECT_TRUE(def.allowSleep);
    EXPECT_FALSE(def.bullet);
    EXPECT_FLOAT_EQ(def.gravityScale, 1.0f);
    EXPECT_EQ(desc.FixtureCount(), 0u);

    // A description with no fixtures must still yield a body, just with an empty fixture list.
    PhxEntity entity(PhxKindGround, nullptr);
    entity.CreateBody(desc);
    ASSERT_NE(entity.GetBody(), nullptr);
    EXPECT_EQ(entity.GetBody()->GetFixtureList(), nullptr);
}

TEST_F(BodyDescTest, TagsGoToTheCurrentFixtureOnly) {
    BodyDesc desc;
    desc.AddBox(1, 1, b2Vec2(0, 0), 0);
    desc.AddCircle(0.5f, b2Vec2(0, 0));
    // The index counts from zero, and the shape added last is the current one.
    EXPECT_EQ(desc.CurrentFixtureIndex(), 1);
    // The box was never configured, so it must still carry Box2D's default friction and filter
    // after the circle was added.
    EXPECT_FLOAT_EQ(desc.Fixture(0).friction, 0.2f);
    EXPECT_EQ(desc.Fixture(0).filter.categoryBits, 0x0001);
    EXPECT_EQ(desc.Fixture(0).filter.maskBits, 0xFFFF);
    desc.SetFixtureUserData("first");
    desc.SetFixtureUserData("side");  // replaces the earlier tag

    PhxEntity entity(PhxKindTrap, nullptr);
    entity.CreateBody(desc);
    int tagged = 0;
    // Box2D puts new fixtures at the head of this list, so the loop tells the two apart by shape
    // type and not by position.
    for (b2Fixture* f = entity.GetBody()->GetFixtureList(); f; f = f->GetNext()) {
        // Box2D stores user data as an integer, hence the cast. An untagged fixture has a record
        // too, because the record also leads back to the entity.
        auto* record = reinterpret_cast<FixtureUserData*>(f->GetUserData().pointer);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->entity, &entity);
        if (f->GetShape()->GetType() == b2Shape::e_circle) {
            ASSERT_TRUE(record->tag);
            EXPECT_EQ(*record->tag, "side");
            ++tagged;
        } else {
            EXPECT_FALSE(record->tag);
        }
    }
    // Without this count the test would pass even if the circle had never been created.
    EXPECT_EQ(tagged, 1);
}

TEST_F(BodyDescTest, DensityFreeDynamicBodiesWeighOneKilogram) {
    PhxCharacter desc(1.0f);
    desc.AddBox(0.5f, 1.0f, b2Vec2(0, 1), 0);
    PhxEntity entity(PhxKindEnemy, nullptr);
    entity.CreateBody(desc);
    EXPECT_FLOAT_EQ(entity.GetBody()->GetMass(), 1.0f);

    // It falls under gravity and answers impulses like any other body.
    for (int i = 0; i < 10; ++i) PhysicsWorld::Step(0.0166f, 8, 8);
    // Ten steps of 0.0166 s make 0.166 s, so passing 1 m/s downwards takes an average acceleration
    // of about 6 m/s² or more.
    EXPECT_LT(entity.GetBody()->GetLinearVelocity().y, -1.0f);
}

TEST_F(BodyDescTest, EveryKindHasItsBodyAndFilter) {
    // One row per description. The base class pointer lets different kinds share one table and
    // owns each of them until the test ends.
    struct Case {
        const char* name;
        std::unique_ptr<BodyDesc> desc;
        b2BodyType type;
        uint16_t category, mask;
        bool sensor, bullet, fixedRotation, allowSleep;
        float gravityScale;
    };
    const b2Vec2 half(0.5f, 0.5f), origin(0, 0);
    // Row order matters, since the checks after the loop pick rows 0 and 9 by index. The optional
    // flags each add one bit to a mask: the trigger goes from 0x0040 to 0x0440, the projectile
    // from 0x0040 to 0x0240.
    Case cases[] = {
        {"ground polygon", std::make_unique<PhxEnvironment>(std::vector<b2Vec2>{{0, 0}, {1, 0}, {1, 1}}), b2_staticBody,
         0x0200, 0x4542, false, false, false, true, 1},
        {"ground box", std::make_unique<PhxEnvironment>(1.f, 2.f, 0.f, 0.f), b2_staticBody, 0x0200, 0x4542, false,
         false, false, true, 1},
        {"trigger", std::make_unique<PhxCharacterTrigger>(half, origin, false), b2_staticBody, 0x0800, 0x0040, true,
         false, true, true, 1},
        {"trigger, enemies too", std::make_unique<PhxCharacterTrigger>(0.5f, true), b2_staticBody, 0x0800, 0x0440,
         true, false, true, true, 1},
        {"projectile box", std::make_unique<PhxProjectile>(0.3f, 0.1f, origin, 0.5f, 0.2f), b2_dynamicBody, 0x4000,
         0x0040, false, true, false, true, 0.2f},
        {"projectile hitting ground", std::make_unique<PhxProjectile>(0.3f, origin, 1.f, true), b2_dynamicBody, 0x4000,
         0x0240, false, true, false, true, 1},
        {"trap body", std::make_unique<PhxTrapBody>(b2_kinematicBody, half, 0x0100, 0.f), b2_kinematicBody, 0x2000,
         0x0100, false, false, false, false, 0},
        {"probe", std::make_unique<PhxSensor>(half, 0x0040, 0x0200, 1.f), b2_dynamicBody, 0x0040, 0x0200, false, true,
         false, true, 1},
        {"pickable", std::make_unique<PhxPickable>(0.2f), b2_staticBody, 0x8000, 0x0040, true, false, true, true, 1},
        {"bone", std::make_unique<PhxBone>(half, 1.f, 0x0100, 0x2200, origin), b2_dynamicBody, 0x0100, 0x2200, false,
         true, false, true, 0.7f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const b2BodyDef& body = c.desc->BodyDef();
        EXPECT_EQ(body.type, c.type);
        EXPECT_EQ(body.bullet, c.bullet);
        EXPECT_EQ(body.fixedRotation, c.fixedRotation);
        EXPECT_EQ(body.allowSleep, c.allowSleep);
        EXPECT_FLOAT_EQ(body.gravityScale, c.gravityScale);
        // Stops the test here on a wrong count, before Fixture(0) is read.
        ASSERT_EQ(c.desc->FixtureCount(), 1u);
        const b2FixtureDef& f = c.desc->Fixture(0);
        EXPECT_EQ(f.filter.categoryBits, c.category);
        EXPECT_EQ(f.filter.maskBits, c.mask);
        EXPECT_EQ(f.filter.groupIndex, 0);
        EXPECT_EQ(f.isSensor, c.sensor);
    }
    const b2FixtureDef& ground = cases[0].desc->Fixture(0);
    EXPECT_FLOAT_EQ(ground.restitution, 0.1f);
    const b2FixtureDef& bone = cases[9].desc->Fixture(0);
    EXPECT_FLOAT_EQ(bone.friction, 10.0f);
    EXPECT_FLOAT_EQ(cases[9].desc->BodyDef().angularDamping, 10.0f);
}

TEST_F(BodyDescTest, CollisionFiltersDecideWhoMeetsWhom) {
    const b2Vec2 half(0.5f, 0.5f), origin(0, 0);
    PhxEnvironment ground(1.f, 1.f, 0.f, 0.f);
    PhxCharacterTrigger heroOnly(half, origin, false), enemiesToo(half, origin, true);
    PhxPickable pickable(0.2f);
    PhxProjectile passing(0.2f, origin, 1.f, false), hitting(0.2f, origin, 1.f, true);
    // The mask 0x1B00 has no 0x2000 bit, the category a trap body has in the table of kinds. With
    // the category set to 0x1002 below, the two stones share bit 0x1000 and meet.
    PhxTrapBody stoneA(b2_dynamicBody, 1.f, 0x1B00, 1.f), stoneB(b2_dynamicBody, 1.f, 0x1B00, 1.f);
    stoneA.CurrentFixture().filter.categoryBits = 0x1002;
    stoneB.CurrentFixture().filter.categoryBits = 0x1002;
    PhxBone bone(half, 1.f, 0x0100, 0x2200, origin);
    PhxTrapBody saw(b2_kinematicBody, half, 0x0100, 0.f);
    b2FixtureDef hero, enemy;
    hero.filter.categoryBits = 0x0040;
    hero.filter.maskBits = 0xCE02;
    enemy.filter.categoryBits = 0x0400;
    enemy.filter.maskBits = 0x0A02;

    // Holds references only, so the descriptions and definitions above must outlive the table.
    struct Case { const char* what; const b2FixtureDef& a; const b2FixtureDef& b; bool meet; };
    // Hero and enemy show why both directions count: the hero's mask 0xCE02 contains the enemy's
    // 0x0400, but the enemy's mask 0x0A02 lacks the hero's 0x0040, so they do not meet.
    const Case cases[] = {
        {"enemy and a trigger with enemies too", enemy, enemiesToo.Fixture(0), true},
        {"enemy and a hero-only trigger", enemy, heroOnly.Fixture(0), false},
        {"hero and a hero-only trigger", hero, heroOnly.Fixture(0), true},
        {"pickable and enemy", pickable.Fixture(0), enemy, false},
        {"pickable and projectile", pickable.Fixture(0), passing.Fixture(0), false},
        {"pickable and ground", pickable.Fixture(0), ground.Fixture(0), false},
        {"pickable and hero", pickable.Fixture(0), hero, true},
        {"two rolling stones", stoneA.Fixture(0), stoneB.Fixture(0), true},
        {"projectile without ground hits", passing.Fixture(0), ground.Fixture(0), false},
        {"projectile with ground hits", hitting.Fixture(0), ground.Fixture(0), true},
        {"hero and enemy bodies", hero, enemy, false},
        {"bone and ground", bone.Fixture(0), ground.Fixture(0), true},
        {"bone and trap body", bone.Fixture(0), saw.Fixture(0), true},
        {"bone and hero", bone.Fixture(0), hero, false},
        {"bone and enemy", bone.Fixture(0), enemy, false},
        {"two bones", bone.Fixture(0), bone.Fixture(0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Collide(c.a, c.b), c.meet) << c.what;
}

TEST_F(BodyDescTest, ShapesThatCannotBeBuiltMakeNoFixture) {
    BodyDesc desc;
    desc.AddBox(0.f, 1.f, b2Vec2(0, 0), 0);                             // zero width
    desc.AddPolygon({{0, 0}, {1, 0}, {2, 0}});                          // collinear
    desc.AddPolygon({{0, 0}, {1, 0}});                                  // two points
    // A shape that cannot be built still becomes the current fixture of the description, so
    // callers may set its properties without checking first.
    desc.CurrentFixture().density = 3.f;                                // still settable
    desc.AddPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});                  // a good square
    PhxEntity entity(PhxKindGround, nullptr);
    entity.CreateBody(desc);
    int fixtures = 0;
    for (b2Fixture* f = entity.GetBody()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    // Only the square survives, which also shows that bad shapes do not stop a later good one from
    // being built.
    EXPECT_EQ(fixtures, 1);
}
