// The hero's block: the guard, the calm time that lowers it, the drop that ends it in a fall.
#include "Game/Characters/AttackData.h"
#include "Game/Hero/HeroBlock.h"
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
