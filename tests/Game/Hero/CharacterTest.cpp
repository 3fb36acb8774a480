// The hero's bodies, the blows he takes, the ragdoll impulses of those blows and his strikes.
#include <cmath>

#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Characters/IProjectileOwner.h"
#include "Game/Physics/PhxSensor.h"
#include "Game/Characters/RagdollDesc.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Characters/TrapAttacker.h"
#include "Game/Utils/ScreenUtils.h"
#include "HeroFixture.h"

using namespace game;
using namespace herotest;

namespace {

// The cast to a polygon is unchecked, so the caller has to know the shape type first;
// ExpectOutline asserts it before it calls this. The vertices are copied in the order in which the
// shape stores them.
std::vector<b2Vec2> Vertices(const b2Fixture* fixture) {
    const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
    return std::vector<b2Vec2>(shape->m_vertices, shape->m_vertices + shape->m_count);
}

// Compares by index, so the expected list must start at the same vertex and run the same way round
// as the stored one: here from the upper left corner down and counterclockwise. A failed ASSERT
// leaves just this helper and the calling test goes on. The radius of 0.01 is the thin skin Box2D
// puts round polygons.
void ExpectOutline(const b2Fixture* fixture, const std::vector<b2Vec2>& expected) {
    ASSERT_EQ(fixture->GetShape()->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.01f);
    const std::vector<b2Vec2> actual = Vertices(fixture);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "vertex " << i;
    }
}

using HeroBodies = HeroTest;

TEST_F(HeroBodies, BevelledOutlinesFiltersAndTheActiveBody) {
    PhxEntity* run = hero->GetPhysicsEntity(0);
    PhxEntity* slide = hero->GetPhysicsEntity(1);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(slide, nullptr);
    // An index outside the bodies gives null instead of reading past them, on both ends.
    EXPECT_EQ(hero->GetPhysicsEntity(3), nullptr);
    EXPECT_EQ(hero->GetPhysicsEntity(-1), nullptr);
    EXPECT_EQ(run->GetKind(), PhxKindHero);
    EXPECT_EQ(slide->GetKind(), PhxKindHero);

    // Box2D lists the fixture made last first: the push box, then the body outline.
    b2Body* runBody = run->GetBody();
    ASSERT_NE(runBody, nullptr);
    const b2Fixture* pushBox = runBody->GetFixtureList();
    ASSERT_NE(pushBox, nullptr);
    const b2Fixture* outline = pushBox->GetNext();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GetNext(), nullptr);
    // Box2D lets two fixtures meet when each one's category is in the other's mask. The push box
    // names its own category, so it meets other push boxes. The outline's mask 0xCE02 has neither
    // 0x0080 nor 0x0040, so it passes through push boxes and through outlines like itself.
    EXPECT_EQ(pushBox->GetFilterData().categoryBits, 0x0080);
    EXPECT_EQ(pushBox->GetFilterData().maskBits, 0x0080);
    EXPECT_EQ(outline->GetFilterData().categoryBits, 0x0040);
    EXPECT_EQ(outline->GetFilterData().maskBits, 0xCE02);
    EXPECT_FLOAT_EQ(outline->GetFriction(), 0.01f);
    EXPECT_FLOAT_EQ(outline->GetDensity(), 10.0f);
    // The outline spans -0.74 to 0.76, which is 1.5 m, and 0.05 to 3.65, which is 3.6 m; the
    // content size checked below has the same measures. The two lower corners are cut by 0.1 m
    // across and 0.05 m up.
    ExpectOutline(outline, {{-0.74f, 3.65f}, {-0.74f, 0.1f}, {-0.64f, 0.05f}, {0.66f, 0.05f}, {0.76f, 0.1f}, {0.76f, 3.65f}});
    EXPECT_TRUE(runBody->IsFixedRotation());
    EXPECT_EQ(runBody->GetType(), b2_dynamicBody);

    b2Body* slideBody = slide->GetBody();
    ASSERT_NE(slideBody, nullptr);
    ASSERT_NE(slideBody->GetFixtureList(), nullptr);
    // The slide body has a single fixture, its outline, and no push box.
    EXPECT_EQ(slideBody->GetFixtureList()->GetNext(), nullptr);
    EXPECT_EQ(slideBody->GetFixtureList()->GetFilterData().categoryBits, 0x0040);
    ExpectOutline(slideBody->GetFixtureList(),
                  {{-1.5f, 1.25f}, {-1.5f, 0.05f}, {1.2f, 0.05f}, {1.5f, 0.2f}, {1.5f, 0.95f}, {1.2f, 1.25f}});

    // One of the two bodies is enabled at a time, and GetBody must hand out that one, since
    // position, speed and overlap are read from it.
    EXPECT_TRUE(runBody->IsEnabled());
    EXPECT_FALSE(slideBody->IsEnabled());
    EXPECT_EQ(hero->GetBody(), runBody);
    // Content size 1.5 W x 3.6 H metres in screen points.
    const engine::CCPoint size = ScreenUtils::PhysicsToScreen(engine::CCPoint(1.5f, 3.6f));
    EXPECT_FLOAT_EQ(hero->getContentSize().width, size.x);
    EXPECT_FLOAT_EQ(hero->getContentSize().height, size.y);
}

// Both bodies exist all the time and a switch trades which one is enabled. The test gives the
// leaving body a state of its own and looks for it on the body that takes over.
TEST_F(HeroBodies, SwitchingBodiesCarriesPositionAndVelocityAndTheOverlapTest) {
    b2Body* runBody = hero->GetPhysicsEntity(0)->GetBody();
    b2Body* slideBody = hero->GetPhysicsEntity(1)->GetBody();
    PhysicsWorld::SetTransform(runBody, b2Vec2(10.0f, 2.0f), 0.0f);
    runBody->SetLinearVelocity(b2Vec2(8.0f, -1.0f));

    // A box level with the run body's top but above the low slide body.
    b2AABB high;
    // The box starts at 4.5 m. With the hero at 2 m the run body reaches above that, while the
    // slide body ends at 3.25 m, so the same box gives a different answer for each body.
    high.lowerBound.Set(9.5f, 4.5f);
    high.upperBound.Set(10.5f, 5.5f);
    EXPECT_TRUE(hero->OverlapsAABB(high));  // the push box reaches 2 + 3.62

    hero->UseSlideBody();
    EXPECT_EQ(hero->GetBody(), slideBody);
    EXPECT_FALSE(runBody->IsEnabled());
    EXPECT_TRUE(slideBody->IsEnabled());
    EXPECT_FLOAT_EQ(slideBody->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(slideBody->GetPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(slideBody->GetLinearVelocity().x, 8.0f);
    EXPECT_FLOAT_EQ(slideBody->GetLinearVelocity().y, -1.0f);
    EXPECT_FALSE(hero->OverlapsAABB(high));  // the slide body reaches 2 + 1.25

    b2AABB touching;  // shares the slide body's right edge only
    // The slide body's right edge is at 10 + 1.5 = 11.5 m, exactly where this box begins. A shared
    // edge therefore counts as an overlap.
    touching.lowerBound.Set(11.5f, 2.5f);
    touching.upperBound.Set(12.0f, 3.0f);
    EXPECT_TRUE(hero->OverlapsAABB(touching));

    // A speed other than the first 8 m/s shows that the way back also copies the current velocity.
    // Without that copy the run body would come back with the speed it had before the slide.
    slideBody->SetLinearVelocity(b2Vec2(3.0f, 0.0f));
    hero->UseRunBody();
    EXPECT_EQ(hero->GetBody(), runBody);
    EXPECT_FLOAT_EQ(runBody->GetLinearVelocity().x, 3.0f);
    EXPECT_TRUE(hero->OverlapsAABB(high));
}

// Update copies the body's position to the node in the starting state, but leaves the node alone
// while climbing or lying as a ragdoll, so that in those states the node can be moved without the
// body.
TEST_F(HeroBodies, TheNodeFollowsTheBodyExceptWhileClimbingOrLying) {
    b2Body* body = hero->GetBody();
    PhysicsWorld::SetTransform(body, b2Vec2(4.0f, 3.0f), 0.0f);
    const engine::CCPoint onBody = ScreenUtils::PhysicsToScreen(engine::CCPoint(4.0f, 3.0f));
    hero->Update(1.0f / 60);
    EXPECT_FLOAT_EQ(hero->getPosition().x, onBody.x);
    EXPECT_FLOAT_EQ(hero->GetFocusPosition().x, onBody.x);
    // The ragdoll has to come last: the focus check after the loop relies on the hero still being
    // in that state.
    for (CharacterStateId id : {CharStateClimb, CharStateRagdoll}) {
        SCOPED_TRACE(id);
        Enter(id);
        // This differs from the body's place at 4 m, so a copy from the body during the update
        // would be noticed.
        hero->setPosition(engine::CCPoint(1.0f, 2.0f));
        hero->Update(1.0f / 60);
        EXPECT_FLOAT_EQ(hero->getPosition().x, 1.0f);
    }
    // Lying as a ragdoll the camera follows the node (plus the torso part of a figure, none here).
    EXPECT_FLOAT_EQ(hero->GetFocusPosition().x, 1.0f);
}

// FinishAttack starts the cooldown even though no strike was begun. Update subtracts the time step
// while the value is above 0 and then leaves it where it landed.
TEST_F(HeroBodies, CooldownRunsDownOnlyWhilePositive) {
    hero->FinishAttack();  // agility 10: 0.25 s
    EXPECT_FLOAT_EQ(hero->GetAttackCooldown(), 0.25f);
    EXPECT_FALSE(hero->CanAttack());
    // Fifteen steps take 0.249 s and leave 0.001 s, still positive, so the sixteenth step is
    // subtracted in full and ends at about -0.0156. The step after that must change nothing.
    for (int i = 0; i < 15; ++i) hero->Update(0.0166f);
    EXPECT_NEAR(hero->GetAttackCooldown(), 0.25f - 15 * 0.0166f, 1e-5f);
    hero->Update(0.0166f);
    EXPECT_NEAR(hero->GetAttackCooldown(), 0.25f - 16 * 0.0166f, 1e-5f);  // may end below 0
    const float below = hero->GetAttackCooldown();
    hero->Update(0.0166f);
    EXPECT_FLOAT_EQ(hero->GetAttackCooldown(), below);
    EXPECT_TRUE(hero->CanAttack());
}

// --- Blows ---

using HeroBlows = HeroTest;

TEST_F(HeroBlows, DamageIsTheZoneFactorTimesTheAttackersDamageTruncated) {
    struct Case {
        int damage;
        float factor;
        int expected;
    } cases[] = {{40, 1.5f, 60}, {40, 1.3f, 52}, {40, 1.0f, 40}, {41, 1.5f, 61}, {1, 0.9f, 0}, {1, 1.9f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The reset has to come before the health is read, so that the loss in one row is not
        // mixed with that of the rows before it.
        RunStatistics::Instance().Reset(false);
        events.clear();
        const int before = Health();
        PlainAttacker attacker(c.damage);
        auto blow = Blow(2, c.factor);
        blow->attacker = &attacker;
        hero->OnAttacked(&attacker, blow);
        EXPECT_EQ(before - Health(), c.expected);
        // A blow of less than 1 point changes no state and tells the state nothing.
        const std::vector<std::pair<int, int>> expected =
            c.expected >= 1 ? std::vector<std::pair<int, int>>{{1, 3}} : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(events, expected);
        // A blow without a knock-down is handed to the current state and queues no other state,
        // whatever the damage.
        EXPECT_FALSE(hero->GetStateMachine().HasPending());
    }
}

// A block holds if the state is blocking at that moment, the attacker does not ignore blocks and
// the blow is not unblockable; if one of these fails, the full 20 points are lost. Climbing also
// keeps blows off, but an attacker who ignores blocks gets through, as the last row shows.
TEST_F(HeroBlows, BlocksImmortalityAndTheStatesThatIgnoreBlows) {
    struct Case {
        const char* name;
        CharacterStateId state;
        bool blocking, immortal, ignoresBlock, unblockable;
        int expectedLoss;
    } cases[] = {
        {"blocking state", CharStateBlock, true, false, false, false, 0},
        {"not blocking at the moment", CharStateJump, false, false, false, false, 20},
        {"attacker ignores blocks", CharStateBlock, true, false, true, false, 20},
        {"unblockable blow", CharStateBlock, true, false, false, true, 20},
        {"immortal", CharStateMove, false, true, false, false, 0},
        {"resurrecting", CharStateResurrection, false, false, false, false, 0},
        {"climbing", CharStateClimb, false, false, false, false, 0},
        {"climbing, attacker ignores blocks", CharStateClimb, false, false, true, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunStatistics::Instance().Reset(false);
        RunStatistics::Instance().SetImmortal(c.immortal);
        Enter(c.state);
        // The scripted states are shared by all rows, so the flag is written in each row, also
        // when it is false. Otherwise a value set by an earlier row for the same state would stay.
        states[c.state]->blocking = c.blocking;
        events.clear();
        const int before = Health();
        PlainAttacker attacker(20, c.ignoresBlock);
        auto blow = Blow(3, 1.0f);
        blow->unblockable = c.unblockable;
        hero->OnAttacked(&attacker, blow);
        EXPECT_EQ(before - Health(), c.expectedLoss);
        // Only a blow that did damage reaches the state.
        EXPECT_EQ(events.size(), c.expectedLoss > 0 ? 1u : 0u);
    }
}

TEST_F(HeroBlows, KillingBlowsKnockDownsAndIgnoredBlows) {
    PlainAttacker attacker(10);
    // A knock-down that does not kill goes through the hit state with its data.
    auto knock = Blow(2, 1.0f, 0.5f);
    // State changes asked for during a blow are queued and take effect in the state machine's next
    // Update. That is why the test looks for a pending change first and for the new state after
    // the update.
    hero->OnAttacked(&attacker, knock);
    EXPECT_TRUE(hero->GetStateMachine().HasPending());
    // A knock-down goes to the hit state as its data and is not reported to the state the hero is
    // leaving.
    EXPECT_TRUE(events.empty());
    hero->GetStateMachine().Update(0.0f);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateHit);
    EXPECT_EQ(hero->GetCurrentState()->GetData(), knock);

    // A killing blow queues death with its data, even when it would also knock down.
    PlainAttacker killer(100000);
    // This blow has both reasons to change state. Death must win over the hit state, and it must
    // receive this blow's data, not that of the earlier knock-down.
    auto fatal = Blow(2, 1.0f, 0.5f);
    hero->OnAttacked(&killer, fatal);
    EXPECT_TRUE(RunStatistics::Instance().IsDead());
    hero->GetStateMachine().Update(0.0f);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateDeath);
    EXPECT_EQ(hero->GetCurrentState()->GetData(), fatal);

    // A dead hero and a blow without a zone are ignored.
    events.clear();
    hero->OnAttacked(&attacker, Blow(2, 1.0f));
    EXPECT_FALSE(hero->GetStateMachine().HasPending());
    // The hero must count as alive again here. Otherwise the next blow would be ignored because he
    // is dead, and the missing zone would not be tested.
    RunStatistics::Instance().Reset(false);
    auto noZone = Blow(2, 1.0f);
    noZone->zone = nullptr;
    const int before = Health();
    hero->OnAttacked(&attacker, noZone);
    EXPECT_EQ(Health(), before);
    EXPECT_TRUE(events.empty());
}

// The boundary kills without going through OnAttacked, so immortality does not stop it. Death then
// carries null data, which the death state must be able to take.
TEST_F(HeroBlows, TheBoundaryBelowTheRunKillsAlsoWhileImmortal) {
    RunStatistics::Instance().SetImmortal(true);
    PhxEntity boundary(PhxKindBoundary, nullptr);
    hero->OnBeginContact(&boundary, nullptr);
    hero->GetStateMachine().Update(0.0f);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateDeath);
    EXPECT_EQ(hero->GetCurrentState()->GetData(), nullptr);
}

TEST_F(HeroBlows, VulnerableOutsideClimbResurrectionAndImmortality) {
    EXPECT_TRUE(hero->IsVulnerable());
    Enter(CharStateClimb);
    EXPECT_FALSE(hero->IsVulnerable());
    Enter(CharStateResurrection);
    EXPECT_FALSE(hero->IsVulnerable());
    // Back in the move state, where he was vulnerable, immortality is the one reason left for the
    // last answer.
    Enter(CharStateMove);
    RunStatistics::Instance().SetImmortal(true);
    EXPECT_FALSE(hero->IsVulnerable());
}

// A ranged attack as its projectiles' contact owner.
class TestThrower : public IContactListener, public IProjectileOwner {
public:
    void OnPreSolve(PhxEntity*, b2Contact*) override {}
    void OnBeginContact(PhxEntity*, b2Contact*) override {}
    // The pointer leads to a member, and the blow data keeps it, so the thrower must outlive the
    // blows read from it.
    IAttacker* GetProjectileAttacker() override { return &attacker; }
    float GetKnockDown() override { return 0.2f; }
    void OnProjectileHit(PhxEntity* projectile, const std::shared_ptr<AttackData>& data) override { hits.push_back(data); }

    PlainAttacker attacker{10};
    std::vector<std::shared_ptr<AttackData>> hits;
};

// The hero turns the contact into a blow himself: he takes the attacker and the knock-down from
// the projectile's owner, picks the torso zone, reports the blow to the owner and loses the
// health. The contact argument is null here, so this path works from the projectile's body alone.
TEST_F(HeroBlows, ProjectilesHitTheTorsoAndPassThroughTheInvulnerableHero) {
    // The torso is neither the first nor the last zone added, so a hit on zone 2 cannot come from
    // just taking one end of the list. The three factors differ as well, so the damage also tells
    // which zone was used.
    hero->AddTargetZone(1, "hero_head", 1.5f, 39);
    hero->AddTargetZone(2, "hero_torso", 1.3f, 40);
    hero->AddTargetZone(3, "hero_ass", 1.0f, 41);
    hero->setPosition(engine::CCPoint(100.0f, 50.0f));
    TestThrower thrower;
    PhxEntity projectile(PhxKindProjectile, &thrower);
    PhxSensor arrow(b2Vec2(0.2f, 0.05f), 0x4000, 0x0040, 0.0f);
    arrow.BodyDef().position.Set(4.0f, 3.0f);  // 96 design points up
    projectile.CreateBody(arrow);

    const int before = Health();
    hero->OnBeginContact(&projectile, nullptr);
    ASSERT_EQ(thrower.hits.size(), 1u);
    const AttackData& blow = *thrower.hits[0];
    EXPECT_EQ(blow.target, hero.get());
    EXPECT_EQ(blow.attacker, &thrower.attacker);
    ASSERT_NE(blow.zone, nullptr);
    EXPECT_EQ(blow.zone->zone, 2);
    EXPECT_FLOAT_EQ(blow.knockDown, 0.2f);
    // The point is relative to the hero's node and 10 below the projectile. In design points that
    // is 96 - 10 - 50 = 36.
    EXPECT_FLOAT_EQ(blow.point.y, ScreenUtils::PhysicsToScreen(engine::CCPoint(4.0f, 3.0f)).y - 10.0f - 50.0f);
    EXPECT_EQ(before - Health(), 13);  // 10 x 1.3
    hero->GetStateMachine().Update(0.0f);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateHit);  // knocked down through the hit state

    // Climbing or resurrecting: no hit at all; immortal: only the effect pulses.
    for (CharacterStateId id : {CharStateClimb, CharStateResurrection}) {
        // The same projectile is used again, and both counts below must stay at the first hit: one
        // report and 13 points lost.
        Enter(id);
        hero->OnBeginContact(&projectile, nullptr);
    }
    Enter(CharStateMove);
    RunStatistics::Instance().SetImmortal(true);
    hero->OnBeginContact(&projectile, nullptr);
    EXPECT_EQ(thrower.hits.size(), 1u);
    EXPECT_EQ(before - Health(), 13);
}

// --- Ragdoll impulses ---

class TestTrap : public TrapAttacker {
public:
    // The position is written straight into the base class's field. For a trap, the impulse rules
    // need no more than its kind and, for saws and blades, its place.
    TestTrap(int kind, float x) : TrapAttacker(kind) { m_position = engine::CCPoint(x, 0.0f); }
};

// Saws and rotating blades push by (2, 0) when they stand left of the hero or level with him, and
// not at all when they stand to his right. With the hero at 100, a saw at 100 still pushes and
// blades at 101 do not.
TEST_F(HeroBlows, HitImpulsesOfSawsBladesSpearsAndBearTraps) {
    hero->setPosition(engine::CCPoint(100.0f, 0.0f));
    AttackData attack;
    CharacterRagdollBone* bone = nullptr;

    struct Case {
        int kind;
        float x;
        b2Vec2 expected;
    } cases[] = {{TrapAttacker::KindSaw, 150.0f, {0, 0}}, {TrapAttacker::KindSaw, 50.0f, {2, 0}}, {TrapAttacker::KindSaw, 100.0f, {2, 0}},
                 {TrapAttacker::KindRotatingBlades, 50.0f, {2, 0}}, {TrapAttacker::KindRotatingBlades, 101.0f, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TestTrap trap(c.kind, c.x);
        // The trap lives for one round of the loop, so the pointer has to be set anew before each
        // call.
        attack.attacker = &trap;
        const b2Vec2 impulse = hero->GetHitImpulse(attack, true, bone);
        EXPECT_FLOAT_EQ(impulse.x, c.expected.x);
        EXPECT_FLOAT_EQ(impulse.y, c.expected.y);
    }
    // These impulses are drawn at random, so the test checks ranges over many draws. Spears give
    // -3 up to but not including -2 across, bear traps 1 up to but not including 2, and the arrow
    // one of two fixed values, -3 or -4.
    for (int i = 0; i < 50; ++i) {
        TestTrap spears(TrapAttacker::KindGroundSpears, 0.0f);
        attack.attacker = &spears;
        b2Vec2 impulse = hero->GetHitImpulse(attack, false, bone);
        EXPECT_GE(impulse.x, -3.0f);
        EXPECT_LT(impulse.x, -2.0f);
        EXPECT_FLOAT_EQ(impulse.y, -1.0f);
        TestTrap bear(TrapAttacker::KindBearTrap, 0.0f);
        attack.attacker = &bear;
        impulse = hero->GetHitImpulse(attack, false, bone);
        EXPECT_GE(impulse.x, 1.0f);
        EXPECT_LT(impulse.x, 2.0f);
        TestTrap arrow(TrapAttacker::KindProjectile, 0.0f);
        attack.attacker = &arrow;
        impulse = hero->GetHitImpulse(attack, false, bone);
        EXPECT_TRUE(impulse.x == -3.0f || impulse.x == -4.0f) << impulse.x;
        EXPECT_FLOAT_EQ(impulse.y, 2.0f);
    }
    // The arrow's push turns down while the hero rises faster than 10 m/s.
    hero->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 11.0f));
    TestTrap arrow(TrapAttacker::KindProjectile, 0.0f);
    attack.attacker = &arrow;
    EXPECT_FLOAT_EQ(hero->GetHitImpulse(attack, false, bone).y, -5.0f);
}

// Against an enemy the zone decides the range of the random push: zones 1 and 2 push mostly
// sideways, zone 3 mostly upwards. The upper limits are not reached.
TEST_F(HeroBlows, HitImpulsesOfEnemiesByZoneAndOwnImpulses) {
    TestEnemy enemy(engine::CCPoint(0, 0));
    AttackData attack;
    attack.attacker = &enemy;
    CharacterRagdollBone* bone = nullptr;
    struct Case {
        int zone;
        float minX, maxX, minY, maxY;
    } cases[] = {{1, 1.5f, 3.0f, 0.0f, 0.5f}, {2, 2.0f, 4.0f, 0.0f, 1.0f}, {3, 0.5f, 2.0f, 2.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        TargetZone zone;
        zone.zone = c.zone;
        attack.zone = &zone;
        for (int i = 0; i < 30; ++i) {
            const b2Vec2 impulse = hero->GetHitImpulse(attack, false, bone);
            EXPECT_GE(impulse.x, c.minX);
            EXPECT_LT(impulse.x, c.maxX);
            EXPECT_GE(impulse.y, c.minY);
            EXPECT_LT(impulse.y, c.maxY);
        }
    }
    // Any other zone: the base answer (no push).
    TargetZone none;
    attack.zone = &none;
    const b2Vec2 impulse = hero->GetHitImpulse(attack, false, bone);
    EXPECT_FLOAT_EQ(impulse.x, 0.0f);
    EXPECT_FLOAT_EQ(impulse.y, 0.0f);
    // An attacker's own impulse wins.
    PlainAttacker pusher(1);
    pusher.push = b2Vec2(7.0f, 1.0f);
    attack.attacker = &pusher;
    EXPECT_FLOAT_EQ(hero->GetHitImpulse(attack, false, bone).x, 7.0f);
}


// --- Strikes ---

class HeroStrikes : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The node follows the body in every update.
        const engine::CCPoint at = ScreenUtils::ScreenToPhysics(engine::CCPoint(100.0f, 0.0f));
        PhysicsWorld::SetTransform(hero->GetBody(), b2Vec2(at.x, at.y), 0.0f);
        hero->setPosition(engine::CCPoint(100.0f, 0.0f));
        // Half the hero's width plus 30 points puts the enemy just in front of him and within
        // reach of the strikes below.
        enemy = std::make_unique<TestEnemy>(engine::CCPoint(100.0f + hero->getContentSize().width / 2 + 30.0f, 0.0f));
        enemy->MakeBody(20.0f, 5.0f);
        enemies.list.push_back(enemy.get());
    }
    void TearDown() override {
        // The list holds plain pointers, so it is emptied before the enemy is freed and nothing
        // can find a dead object through it.
        enemies.list.clear();
        enemy.reset();
        HeroTest::TearDown();
    }
    // The frame callback as the figure gives it for a variant of the reach.
    void Frame(int frame, float reach) {
        // The reach travels in the event's data as an animation variant, so a test can choose a
        // different reach for each strike without a real figure.
        auto variant = std::make_shared<CharacterAnimation>();
        variant->reach = reach;
        FTCAnimationEventArgs args;
        args.frame = frame;
        args.data = variant;
        hero->OnAttackFrame(nullptr, args);
    }

    TestEnemies enemies;
    std::unique_ptr<TestEnemy> enemy;
};

// StartAttack begins the strike, the frame callback lands the blow, and OnAttackEnd runs the
// completion and starts the cooldown. A new strike may replace the running one only after its blow
// has landed.
TEST_F(HeroStrikes, ABlowLandsOnceAtTheHitFrameWithTheReachAndThePush) {
    int completions = 0;
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(10.0f, 0.0f), [&] { ++completions; }));
    EXPECT_TRUE(hero->IsAttacking());
    EXPECT_TRUE(hero->WasTargetOpen());  // the orc does not block
    EXPECT_FALSE(hero->CanAttack());
    EXPECT_FALSE(hero->HasAttackHit());
    EXPECT_FALSE(hero->StartAttack(32, 33, b2Vec2(10.0f, 0.0f), nullptr));  // no chaining before the blow

    const float heroSpeed = hero->GetBody()->GetLinearVelocity().x;
    Frame(hero->GetAttackHitFrame(), 60.0f);
    ASSERT_EQ(enemy->blows.size(), 1u);
    const AttackData& blow = *enemy->blows[0];
    EXPECT_EQ(blow.target, enemy.get());
    EXPECT_EQ(blow.attacker, static_cast<IAttacker*>(hero.get()));
    EXPECT_FLOAT_EQ(blow.point.x, 0.0f);
    EXPECT_FLOAT_EQ(blow.point.y, 15.0f);  // reach 60 above an orc 50 high lands at 0.3 x 50
    EXPECT_FLOAT_EQ(blow.knockDown, 0.0f);
    EXPECT_GT(hero->GetBody()->GetLinearVelocity().x, heroSpeed);  // both pushed by (10, 0)
    EXPECT_GT(enemy->GetBody()->GetLinearVelocity().x, 0.0f);
    EXPECT_TRUE(hero->HasAttackHit());

    Frame(hero->GetAttackHitFrame() + 1, 60.0f);
    EXPECT_EQ(enemy->blows.size(), 1u);  // one blow per strike

    // Chaining once the blow has landed; the new strike waits for its own blow.
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(0.0f, 0.0f), [&] { completions += 10; }));
    EXPECT_FALSE(hero->HasAttackHit());
    Frame(hero->GetAttackHitFrame(), 40.0f);
    ASSERT_EQ(enemy->blows.size(), 2u);
    // A reach of 40 is below the orc's height of 50, so it is used as it is; the replacement by
    // 0.3 of the height applies to a reach that goes over the target's head.
    EXPECT_FLOAT_EQ(enemy->blows[1]->point.y, 40.0f);

    hero->OnAttackEnd();
    // Chaining replaced the first completion, which never ran. Had both run, the count would be
    // 11.
    EXPECT_EQ(completions, 10);  // the second strike's completion
    EXPECT_FALSE(hero->IsAttacking());
    EXPECT_FLOAT_EQ(hero->GetAttackCooldown(), 0.25f);
    EXPECT_FALSE(hero->StartAttack(32, 33, b2Vec2(0.0f, 0.0f), nullptr));  // cooling down
}

// The target's range is checked again when the blow is due, not just at the start. A miss leaves
// HasAttackHit false, yet the end of the animation still completes the strike and starts the
// cooldown.
TEST_F(HeroStrikes, AnEnemyThatLeavesTheRangeTakesNoBlowAndTheEndStillCompletes) {
    int completions = 0;
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(10.0f, 0.0f), [&] { ++completions; }));
    enemy->setPosition(engine::CCPoint(1000.0f, 0.0f));
    Frame(hero->GetAttackHitFrame() + 3, 50.0f);
    EXPECT_TRUE(enemy->blows.empty());
    EXPECT_FALSE(hero->HasAttackHit());
    hero->OnAttackEnd();
    EXPECT_EQ(completions, 1);
    EXPECT_GT(hero->GetAttackCooldown(), 0.0f);

    // Cutting a strike short never completes it; a later end calls the completion left set.
    hero->Update(1.0f);
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(0.0f, 0.0f), [&] { completions += 10; }));
    hero->FinishAttack();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(hero->IsAttacking());
    EXPECT_FLOAT_EQ(hero->GetAttackCooldown(), 0.25f);
    // FinishAttack leaves the completion stored, and this end runs it: 1 + 10 = 11. Whatever a
    // completion captures must therefore stay alive beyond a strike that was cut short.
    hero->OnAttackEnd();
    EXPECT_EQ(completions, 11);
}

// The push is separate from the blow: in both cases the enemy receives the blow data but its body
// keeps its speed of 0.
TEST_F(HeroStrikes, NoPushForAnEnemyThatCannotBeBumpedOrThatBlocks) {
    enemy->bumpEnabled = false;
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(10.0f, 0.0f), nullptr));
    Frame(hero->GetAttackHitFrame(), 50.0f);
    ASSERT_EQ(enemy->blows.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->GetBody()->GetLinearVelocity().x, 0.0f);

    // An enemy in the block state: the strike is guarded, the blow reaches it, no push.
    enemy->bumpEnabled = true;
    hero->OnAttackEnd();
    hero->Update(1.0f);
    auto block = std::make_unique<ScriptedState>(CharStateBlock, &events);
    enemy->GetStateMachine().AddState(std::move(block), true);
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(10.0f, 0.0f), nullptr));
    // The stance is taken when the strike starts, before any frame arrives, so it can be asked for
    // at once.
    EXPECT_FALSE(hero->WasTargetOpen());
    Frame(hero->GetAttackHitFrame(), 50.0f);
    EXPECT_EQ(enemy->blows.size(), 2u);
    EXPECT_FLOAT_EQ(enemy->GetBody()->GetLinearVelocity().x, 0.0f);

    // Without a target the stance of the last targeted strike stays.
    hero->OnAttackEnd();
    hero->Update(1.0f);
    enemies.list.clear();
    // A strike needs no target to start. As no enemy is there to look at, the answer from the
    // blocking enemy is kept.
    ASSERT_TRUE(hero->StartAttack(32, 33, b2Vec2(10.0f, 0.0f), nullptr));
    EXPECT_FALSE(hero->WasTargetOpen());
}

// --- Contacts with enemies ---

using HeroContacts = HeroTest;

// While running, the hero collides with a living, solid enemy whose push box starts at nearly the
// same height: 0.1 m of lift still collides, 0.5 m does not. In the air, or when he stops right
// after a jump or fall, the contact is switched off and the enemy may be bumped instead, depending
// on the gap between the nodes.
TEST_F(HeroContacts, EnemiesCollideOnTheSameFootingAndAreBumpedFromTheAir) {
    struct Case {
        const char* name;
        CharacterStateId previous, state;
        bool onGround;
        float enemyLift;     // metres between the bottoms of the push boxes
        float enemyNodeGap;  // design points from the hero's node to the enemy's
        bool solid, dead;
        bool enabled;
        std::vector<std::pair<int, int>> events;
        std::vector<bool> bumps;
    } cases[] = {
        {"running on the same footing", CharStateMove, CharStateMove, true, 0.1f, 64, true, false, true, {}, {}},
        {"running below a higher enemy", CharStateMove, CharStateMove, true, 0.5f, 64, true, false, false, {}, {}},
        {"dead enemy", CharStateMove, CharStateMove, true, 0.0f, 64, true, true, false, {}, {}},
        {"enemy not solid", CharStateMove, CharStateMove, true, 0.0f, 64, false, false, false, {}, {}},
        {"in the air, well left of it", CharStateMove, CharStateJump, false, 0.0f, 64, true, false, false, {{5, 2}}, {true}},
        {"landed jump", CharStateMove, CharStateJump, true, 0.0f, 64, true, false, true, {}, {}},
        {"in the air, over it", CharStateMove, CharStateFall, false, 0.0f, 10, true, false, false, {}, {}},
        {"stopping after a jump, close", CharStateJump, CharStateBlock, true, 0.0f, 10, true, false, false, {}, {false}},
        {"stopping after a fall, left of it", CharStateFall, CharStateBattleIdle, true, 0.0f, 64, true, false, false,
         {{10, 2}}, {true}},
        {"blocking after running", CharStateMove, CharStateBlock, true, 0.0f, 10, true, false, true, {}, {}},
    };
    TestEnemies enemies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world removes the bodies of the row before, so the hero needs new ones, and his
        // body pointer must be fetched after this.
        PhysicsWorld::Reset();
        hero->CreateBodies();
        Enter(c.previous);
        // Entering two states in turn gives the hero the previous state that the stopping rows
        // depend on. Rows with the same state twice enter it once.
        if (c.state != c.previous) Enter(c.state);
        states[c.state]->onGround = c.onGround;
        // Cleared after the states are entered, so that what is compared below comes from the
        // contact alone.
        events.clear();
        b2Body* run = hero->GetBody();
        PhysicsWorld::SetTransform(run, b2Vec2(10.0f, 5.0f), 0.0f);
        // Without gravity the hero does not drop during the step, and the lift between the boxes
        // stays as the row gives it.
        run->SetGravityScale(0.0f);
        hero->setPosition(engine::CCPoint(320.0f, 160.0f));
        TestEnemy enemy(engine::CCPoint(320.0f + c.enemyNodeGap, 160.0f));
        enemy.solid = c.solid;
        enemy.SetDead(c.dead);
        // The enemy's body is always 2 m to the right, so the boxes touch in each row. The node
        // gap is set apart from it, 10 or 64 points.
        enemy.MakePushBody(12.0f, 5.01f + c.enemyLift);

        // One step is enough: Box2D finds the pair, calls the listeners and keeps the contact. It
        // enables a contact again at each update, so the flag read below is the decision made in
        // this very step.
        PhysicsWorld::Step(1.0f / 60, 8, 3);
        b2Contact* contact = nullptr;
        for (b2Contact* k = PhysicsWorld::World()->GetContactList(); k != nullptr; k = k->GetNext()) {
            // Touching and enabled are separate flags in Box2D. A contact that was switched off
            // still counts as touching, so it is found here too.
            if (k->IsTouching()) contact = k;
        }
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(contact->IsEnabled(), c.enabled);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(enemy.bumps, c.bumps);
    }
}

}  // namespace
