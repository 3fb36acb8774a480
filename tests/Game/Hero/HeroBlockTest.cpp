// The hero's block: the guard, the calm time that lowers it, the drop that ends it in a fall.
#include "Game/Characters/AttackData.h"
#include "Game/Characters/IProjectileOwner.h"
#include "Game/Hero/HeroBlock.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxProjectile.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Progress/FakeRunContext.h"
#include "LiveStateFixture.h"

using namespace game;
using namespace livestatetest;

namespace {

// Deals a fixed damage; may go through any guard.
class Striker : public IAttacker {
public:
    Striker(int damage, bool ignoresBlock) : m_damage(damage), m_ignoresBlock(ignoresBlock) {}
    int GetDamage() override { return m_damage; }
    engine::CCPoint GetPosition() override { return engine::CCPoint(0.0f, 0.0f); }
    bool IgnoresBlock() override { return m_ignoresBlock; }
    std::optional<b2Vec2> GetPushVelocity(const AttackData&) override { return std::nullopt; }

private:
    int m_damage;
    bool m_ignoresBlock;
};

class HeroBlockTest : public LiveStateTest {
protected:
    void SetUp() override {
        LiveStateTest::SetUp();
        hero->GiveFigure({{"running_block", 30}, {"walking_battle_idle", 30}, {"running_stand", 30}});
        hero->AddAnimation(AnimBlock, "running_block");
        hero->AddAnimation(AnimBattleIdle, "walking_battle_idle");
        hero->AddAnimation(AnimStand, "running_stand");
        BuildMachine({CharStateBlock, CharStateBattleIdle}, CharStateRunningIdle);
    }
};

TEST_F(HeroBlockTest, DrawsTheWeaponAndLowersTheGuardAfterHalfASecondWithoutThreat) {
    ASSERT_FALSE(hero->IsWeaponVisible());
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(hero->SetState(CharStateBlock)) << visit;
        EXPECT_TRUE(State<HeroBlock>(CharStateBlock)->IsBlocking());
        EXPECT_TRUE(hero->IsWeaponVisible());
        EXPECT_EQ(hero->Playing(), "running_block");
        EXPECT_TRUE(hero->Figure()->GetState().loop);
        // 30 steps make 0.498 s; the 31st passes half a second. Each visit counts from 0.
        Step(30);
        EXPECT_EQ(Current(), CharStateBlock) << visit;
        Step();
        EXPECT_EQ(Current(), CharStateRunningIdle) << visit;
    }
}

TEST_F(HeroBlockTest, AThreatAheadKeepsTheHeroStandingBehindHisGuard) {
    enemies.threat = true;
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    Body()->SetLinearVelocity(b2Vec2(6.0f, -1.0f));
    Step(200);
    EXPECT_EQ(Current(), CharStateBlock);
    EXPECT_EQ(State<HeroBlock>(CharStateBlock)->GetCalmTime(), 0.0f);
    EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().y, -1.0f);
    // The threat goes: the calm time starts from the next step.
    enemies.threat = false;
    Step(30);
    EXPECT_EQ(Current(), CharStateBlock);
    Step();
    EXPECT_EQ(Current(), CharStateRunningIdle);
}

TEST_F(HeroBlockTest, ADropOfMoreThanTwentyCentimetresFallsAtOnce) {
    struct Case {
        float drop;  // metres below the entry height
        CharacterStateId after;
    };
    for (const Case& c : {Case{0.0f, CharStateBlock}, Case{0.19f, CharStateBlock}, Case{0.21f, CharStateFall},
                          Case{2.0f, CharStateFall}}) {
        enemies.threat = true;
        ASSERT_TRUE(hero->SetState(CharStateBlock));
        const b2Vec2 at = Body()->GetPosition();
        Body()->SetTransform(b2Vec2(at.x, at.y - c.drop), 0.0f);
        Step();
        EXPECT_EQ(Current(), c.after) << c.drop;
        hero->SetState(CharStateRunningIdle);
        Body()->SetTransform(at, 0.0f);
    }
}

TEST_F(HeroBlockTest, HandlesNoEventAndNeverGoesStraightBackToTheRun) {
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    for (CharacterEvents event : {CharacterEvents::Attack, CharacterEvents::Block, CharacterEvents::Hit,
                                  CharacterEvents::SwipeUp, CharacterEvents::SwipeDown})
        EXPECT_FALSE(hero->SetEvent(event)) << static_cast<int>(event);
    EXPECT_FALSE(hero->SetState(CharStateMove));
    EXPECT_FALSE(hero->SetState(CharStateBlock));
    EXPECT_EQ(Current(), CharStateBlock);
    EXPECT_TRUE(hero->SetState(CharStateBattleIdle));
}

TEST_F(HeroBlockTest, StopsEveryBlowThatCanBeBlockedAndHoldsTheGuard) {
    struct Case {
        const char* what;
        bool ignoresBlock;
        bool unblockable;
        int loss;
    };
    for (const Case& c : {Case{"a plain blow", false, false, 0}, Case{"an attacker that ignores blocks", true, false, 20},
                          Case{"a blow marked unblockable", false, true, 20}}) {
        RunStatistics::Instance().Reset(false);
        enemies.threat = true;
        ASSERT_TRUE(hero->SetState(CharStateBlock)) << c.what;
        Striker striker(20, c.ignoresBlock);
        auto blow = std::make_shared<AttackData>();
        blow->target = hero.get();
        blow->attacker = &striker;
        blow->zone = &TargetZone::Default();
        blow->unblockable = c.unblockable;
        const int before = RunStatistics::Instance().GetHealth();
        hero->OnAttacked(&striker, blow);
        EXPECT_EQ(before - RunStatistics::Instance().GetHealth(), c.loss) << c.what;
        Step();
        EXPECT_EQ(Current(), CharStateBlock) << c.what;
        hero->SetState(CharStateRunningIdle);
    }
}

// A ranged attack as the owner of its projectiles' bodies: it counts the hits it is told of.
class Thrower : public IContactListener, public IProjectileOwner {
public:
    void OnPreSolve(PhxEntity*, b2Contact*) override {}
    void OnBeginContact(PhxEntity*, b2Contact*) override {}
    IAttacker* GetProjectileAttacker() override { return &striker; }
    float GetKnockDown() override { return 0.2f; }
    void OnProjectileHit(PhxEntity*, const std::shared_ptr<AttackData>&) override { ++hits; }

    Striker striker{20, false};
    int hits = 0;
};

// The guard covers both sides and counts from the step it is raised in: an arrow flying into the
// blocking hero from ahead or from behind, through the physics world, is spent on it without
// damage; the same arrow into a hero who has not raised it yet takes the torso's 20 x 1.3.
TEST_F(HeroBlockTest, AnArrowFromAheadOrBehindIsSpentOnTheGuard) {
    hero->AddTargetZone(TargetZoneTorso, "torso", 1.3f, AnimEnemyAttackB);
    struct Case {
        const char* what;
        float side;  // +1 the arrow comes from ahead, -1 from behind
        CharacterStateId state;
        int loss;
    };
    for (const Case& c : {Case{"ahead, guarding", 1.0f, CharStateBlock, 0}, Case{"behind, guarding", -1.0f, CharStateBlock, 0},
                          Case{"ahead, standing", 1.0f, CharStateBattleIdle, 26},
                          Case{"behind, standing", -1.0f, CharStateBattleIdle, 26}}) {
        SCOPED_TRACE(c.what);
        RunStatistics::Instance().Reset(false);
        enemies.threat = true;
        ASSERT_TRUE(hero->SetState(c.state));
        Thrower thrower;
        PhxEntity arrow(PhxKindProjectile, &thrower);
        PhxProjectile shape(0.3f, 0.05f, b2Vec2(0.0f, 0.0f), 0.0f, 0.0f);
        arrow.CreateBody(shape);
        // A few centimetres off: it touches him within the guard's first two steps.
        const b2Vec2 at = Body()->GetPosition();
        arrow.GetBody()->SetTransform(b2Vec2(at.x + c.side * 1.2f, at.y + 2.0f), 0.0f);
        arrow.GetBody()->SetLinearVelocity(b2Vec2(-c.side * 25.0f, 0.0f));
        const int before = RunStatistics::Instance().GetHealth();
        PhysicsWorld::Step(kStep, 8, 8);
        PhysicsWorld::Step(kStep, 8, 8);
        EXPECT_EQ(thrower.hits, 1);
        EXPECT_EQ(before - RunStatistics::Instance().GetHealth(), c.loss);
        for (int i = 0; i < 10; ++i) PhysicsWorld::Step(kStep, 8, 8);
        EXPECT_EQ(thrower.hits, 1);  // one touch, one blow
        hero->GetStateMachine().Update(0.0f);  // a blow that knocks down queued the hit state
        hero->SetState(CharStateRunningIdle);
        Body()->SetTransform(at, 0.0f);
        Body()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

TEST_F(HeroBlockTest, EveryBlockBreaksTheNoBlockGoalAndLeavesTheSwordDrawnForTheBattleIdle) {
    progresstest::FakeRunContext context;
    context.survival = false;
    context.levelIndex = 7;  // an adventure level whose goal is not to block
    RunStatistics::Instance().Reset(false);
    ASSERT_EQ(RunStatistics::Instance().GetLevelResult().failureFlags, 0);
    ASSERT_FALSE(hero->IsWeaponVisible());
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    EXPECT_NE(RunStatistics::Instance().GetLevelResult().failureFlags, 0);
    // The hold is released: the battle stance, sword in hand.
    ASSERT_TRUE(hero->SetState(CharStateBattleIdle));
    EXPECT_EQ(hero->Playing(), "walking_battle_idle");
}

}  // namespace
