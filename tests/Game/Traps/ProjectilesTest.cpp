// The projectile kinds as a ranged attack drives them: launch from the shooter, the step, the hit,
// the kill and the kinds' own timers and steering.
#include <cmath>
#include <memory>

#include "Engine/EngineFixture.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/IContactListener.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/LevelFramework/BombProjectile.h"
#include "Game/LevelFramework/HomingProjectile.h"
#include "Game/LevelFramework/SpearProjectile.h"
#include "Game/LevelFramework/StoneProjectile.h"
#include "Support/FakeLevelHost.h"

using namespace game;

namespace {

constexpr float kStep = 0.0166f;
constexpr float kDegrees = 180.0f / static_cast<float>(M_PI);

class Owner : public IContactListener {
public:
    void OnPreSolve(PhxEntity*, b2Contact*) override {}
    void OnBeginContact(PhxEntity*, b2Contact*) override {}
};

class ProjectilesTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsWorld::Reset();
        ILevelObjectHost::SetCurrent(&host);
        shooter = new herotest::TestCharacter();
        shooter->autorelease();
        shooter->setPosition(engine::CCPoint(320.0f, 64.0f));  // (10, 2) m
    }
    void TearDown() override {
        ILevelObjectHost::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    static b2Body* Body(const Projectile& p) { return p.entity->GetBody(); }
    static uint16_t Mask(const Projectile& p) { return Body(p)->GetFixtureList()->GetFilterData().maskBits; }

    testsupport::FakeLevelHost host;
    herotest::TestCharacter* shooter = nullptr;
    Owner owner;
};

}  // namespace

TEST_F(ProjectilesTest, AStoneIsThrownMirroredAboutTheVerticalWithItsSpinReversed) {
    StoneProjectile stone("Troll/enemy_troll_stone.png", "enemy_ogre_mace", 0.4f, 190.0f, 15.0f, 10.0f, 0.5f);
    struct Case {
        float scaleX;
        float degrees;
        float spin;
    };
    for (const Case& c : {Case{1.0f, 190.0f, 10.0f}, Case{-1.0f, -10.0f, -10.0f}}) {
        shooter->setScaleX(c.scaleX);
        std::unique_ptr<Projectile> p = stone.Launch(shooter, &owner);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->entity->GetKind(), PhxKindProjectile);
        EXPECT_EQ(p->entity->GetOwner(), &owner);
        EXPECT_EQ(p->serial, 0);
        EXPECT_FALSE(p->dead || p->hit);
        b2Body* body = Body(*p);
        EXPECT_TRUE(body->IsBullet());
        EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
        EXPECT_EQ(Mask(*p), Collision::Hero);  // flies through the ground
        EXPECT_NEAR(body->GetPosition().x, 10.0f, 1e-4);
        EXPECT_NEAR(body->GetPosition().y, 2.0f, 1e-4);
        const float expected = c.degrees / kDegrees;
        EXPECT_NEAR(body->GetLinearVelocity().x, 15.0f * std::cos(expected), 1e-3) << c.scaleX;
        EXPECT_NEAR(body->GetLinearVelocity().y, 15.0f * std::sin(expected), 1e-3) << c.scaleX;
        EXPECT_FLOAT_EQ(body->GetAngularVelocity(), c.spin);
    }
}

TEST_F(ProjectilesTest, ASpearFliesFlatAndTheLatestLaunchTurnsEverySpearsSprite) {
    SpearProjectile spear("arrow.png", "enemy_darknight_fist", engine::CCPoint(0.3f, 0.3f),
                          engine::CCPoint(-0.4f, 0.0f), 180.0f, 25.0f, 0.01f);
    std::unique_ptr<Projectile> first = spear.Launch(shooter, &owner);
    EXPECT_NEAR(Body(*first)->GetLinearVelocity().x, -25.0f, 1e-3);
    EXPECT_NEAR(Body(*first)->GetLinearVelocity().y, 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(spear.GetBaseAngle(), 1.5707964f);
    spear.Update(kStep, *first);
    EXPECT_NEAR(first->sprite->getRotation(), -90.0f, 1e-3);

    shooter->setScaleX(-1.0f);
    std::unique_ptr<Projectile> second = spear.Launch(shooter, &owner);
    EXPECT_NEAR(Body(*second)->GetLinearVelocity().x, 25.0f, 1e-3);
    spear.Update(kStep, *first);
    EXPECT_NEAR(first->sprite->getRotation(), -270.0f, 1e-2);  // half a turn more

    // A hit sets the flag only; a kill detaches the sprite; a dead spear's sprite stays put.
    engine::CCNode* layer = engine::CCNode::create();
    layer->addChild(first->sprite);
    spear.OnHit(*first, nullptr);
    EXPECT_TRUE(first->hit);
    EXPECT_FALSE(first->dead);
    spear.Kill(*first);
    EXPECT_TRUE(first->dead);
    EXPECT_EQ(first->sprite->getParent(), nullptr);
    const engine::CCPoint before = first->sprite->getPosition();
    PhysicsWorld::Step(0.1f, 8, 8);
    spear.Update(kStep, *first);
    EXPECT_EQ(first->sprite->getPosition(), before);
    // Destroying the record destroys its body.
    const int bodies = PhysicsWorld::World()->GetBodyCount();
    first.reset();
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodies - 1);
}

TEST_F(ProjectilesTest, BombsRestOnTheGroundAndEndByTimersThatEveryLiveBombAdvances) {
    BombProjectile bomb("enemy_goblin_trap.png", "enemy_ogre_coach", 0.3f, 15.0f, 2.0f, -10.0f, 0.5f, 10.0f);
    std::unique_ptr<Projectile> a = bomb.Launch(shooter, &owner);
    std::unique_ptr<Projectile> b = bomb.Launch(shooter, &owner);
    EXPECT_EQ(Mask(*a), Collision::Hero | Collision::Ground);
    EXPECT_FLOAT_EQ(Body(*a)->GetFixtureList()->GetFriction(), 10.0f);
    EXPECT_FLOAT_EQ(Body(*a)->GetFixtureList()->GetRestitution(), 0.15f);
    EXPECT_FLOAT_EQ(Body(*a)->GetAngularDamping(), 5.0f);
    EXPECT_EQ(bomb.GetTimerCount(), 2u);
    // Both live: each step advances both timers twice, so they end after about 5 s.
    int steps = 0;
    while (!a->hit && steps < 1000) {
        bomb.Update(kStep, *a);
        bomb.Update(kStep, *b);
        ++steps;
    }
    EXPECT_EQ(steps, 302);
    EXPECT_TRUE(b->hit);
    EXPECT_EQ(bomb.GetTimerCount(), 0u);

    // A removed bomb leaves the other's timer where it was; a bomb without a timeout never ends.
    std::unique_ptr<Projectile> c = bomb.Launch(shooter, &owner);
    bomb.OnRemove(*c);
    EXPECT_EQ(bomb.GetTimerCount(), 0u);
    BombProjectile endless("enemy_goblin_trap.png", "enemy_goblin_fist", 0.3f, 120.0f, 7.0f, 10.0f, 1.0f, 0.0f);
    std::unique_ptr<Projectile> d = endless.Launch(shooter, &owner);
    for (int i = 0; i < 2000; ++i) endless.Update(kStep, *d);
    EXPECT_FALSE(d->hit);
}

TEST_F(ProjectilesTest, AHomingStarSteersAtTheVulnerableHeroAndPopsOnceByTouchOrLifetime) {
    HomingProjectile star("star_back.png", "enemy_electric_eye_feeler_end", 0.05f, 180.0f, 6.0f, -0.2f, 0.2f, 1.5f);
    const int serial = HomingProjectile::GetLaunchCount();
    std::unique_ptr<Projectile> a = star.Launch(shooter, &owner);
    std::unique_ptr<Projectile> b = star.Launch(shooter, &owner);
    EXPECT_EQ(a->serial, serial);
    EXPECT_EQ(b->serial, serial + 1);
    EXPECT_FLOAT_EQ(Body(*a)->GetAngularVelocity(), 0.0f);

    // The hero to the right: the pull weighs 1.8 towards him.
    herotest::TestCharacter hero;
    host.heroBody = hero.MakeBody(b2Vec2(20.0f, 2.0f), b2_staticBody);
    const b2Vec2 v0 = Body(*a)->GetLinearVelocity();  // (-6, 0)
    star.Update(kStep, *a);
    const b2AABB box = PhysicsWorld::FixtureBounds(host.heroBody->GetFixtureList());
    b2Vec2 aim = b2Vec2(20.0f, 2.0f + 0.5f * (box.upperBound.y - box.lowerBound.y)) - Body(*a)->GetPosition();
    aim.Normalize();
    EXPECT_NEAR(Body(*a)->GetLinearVelocity().x, 0.8f * v0.x + 0.2f * 6.0f * 1.8f * aim.x, 1e-3);
    EXPECT_NEAR(Body(*a)->GetLinearVelocity().y, 0.8f * v0.y + 0.2f * 6.0f * 1.8f * aim.y, 1e-3);
    // Climbing, resurrecting or immortal: no steering.
    host.vulnerable = false;
    const b2Vec2 v1 = Body(*a)->GetLinearVelocity();
    star.Update(kStep, *a);
    EXPECT_EQ(Body(*a)->GetLinearVelocity(), v1);

    // A touch pops it with the body off; a second touch does not restart the pop.
    star.OnHit(*a, nullptr);
    EXPECT_TRUE(star.IsPopping(a.get()));
    EXPECT_FALSE(a->hit);
    int steps = 0;
    while (!a->hit && steps < 100) {
        if (steps == 5) star.OnHit(*a, nullptr);
        star.Update(kStep, *a);
        ++steps;
    }
    EXPECT_FALSE(a->entity->IsActive());
    // The two stars share the pop's timer advance (one call per live star); a alone here.
    EXPECT_EQ(steps, 13);

    // Its lifetime over, b pops with its body on, and a touch during the pop keeps it on.
    int lifetime = 0;
    while (!star.IsPopping(b.get()) && lifetime < 200) {
        star.Update(kStep, *b);
        ++lifetime;
    }
    // More than 1.5 s of timer: 91 steps, less the 15 updates of a that advanced every star's timer.
    EXPECT_EQ(lifetime, 76);
    star.OnHit(*b, nullptr);
    for (int i = 0; i < 20; ++i) star.Update(kStep, *b);
    EXPECT_TRUE(b->hit);
    EXPECT_TRUE(b->entity->IsActive());
    star.OnRemove(*a);
    star.OnRemove(*b);
    EXPECT_FALSE(star.IsPopping(b.get()));
}
