// The hero's death and his ragdoll state: the hand-over from death, the mode of the ragdoll, the
// end of the run two seconds after a death, the stand-up rules after a knock-down, the damping.
#include "Game/Characters/AttackData.h"
#include "Game/Hero/HeroDeath.h"
#include "Game/Hero/RagdollState.h"
#include "Game/Characters/TargetZone.h"
#include "LiveStateFixture.h"

using namespace game;
using namespace livestatetest;

namespace {

class RagdollStateTest : public LiveStateTest {
protected:
    void SetUp() override {
        LiveStateTest::SetUp();
        hero->GiveFigure({{"running_move", 40}});
        hero->GiveRagdoll();
        BuildMachine({CharStateDeath, CharStateRagdoll}, CharStateMove);
        bodiesBefore = PhysicsWorld::World()->GetBodyCount();
    }
    std::shared_ptr<AttackData> Blow(float knockDown, bool withZone = true) {
        auto attack = std::make_shared<AttackData>();
        attack->target = hero.get();
        attack->zone = withZone ? &TargetZone::Default() : nullptr;
        attack->knockDown = knockDown;
        return attack;
    }
    RagdollState* Ragdoll() { return State<RagdollState>(CharStateRagdoll); }
    int Bones() const { return static_cast<int>(hero->GetRagdoll()->GetBones().size()); }
    // Keeps the root bone falling so that it never comes to rest.
    void KeepRootFalling() {
        if (CharacterRagdollBone* root = hero->GetRagdollRoot()) root->GetBody()->SetLinearVelocity(b2Vec2(0, -2));
    }
    const StandingUpData* StoodUpWith() {
        return hero->GetStateMachine().GetState(CharStateStandingUp)->GetDataAs<StandingUpData>();
    }

    int bodiesBefore = 0;
};

TEST_F(RagdollStateTest, AKillingBlowWhileRunningLiesDeadAndAsksForTheEndOfTheRunOnceAfterTwoSeconds) {
    const std::shared_ptr<AttackData> blow = Blow(0.2f);
    RunStatistics::Instance().SetDead();
    ASSERT_TRUE(hero->SetState(CharStateDeath, blow));
    EXPECT_EQ(Current(), CharStateRagdoll);
    EXPECT_EQ(hero->GetStateMachine().GetPreviousStateId(), CharStateDeath);
    EXPECT_EQ(hero->GetStateMachine().GetCurrentState()->GetData(), blow);
    ASSERT_TRUE(hero->IsRagdollActive());
    EXPECT_EQ(hero->GetRagdoll()->GetMode(), CharacterRagdoll::kModeDeath);
    EXPECT_EQ(Bones(), 3);
    EXPECT_FLOAT_EQ(Ragdoll()->GetKnockDown(), 0.2f);
    EXPECT_TRUE(Ragdoll()->IsGameOverPending());

    // 121 steps make 2.0086 s; the step after them passes 2 s and asks once.
    Step(121);
    EXPECT_TRUE(Ragdoll()->IsGameOverPending());
    Step();
    EXPECT_FALSE(Ragdoll()->IsGameOverPending());
    // The dead hero never stands up, whatever the knock-down of the blow.
    for (int i = 0; i < 300; ++i) {
        KeepRootFalling();
        Step();
    }
    EXPECT_EQ(Current(), CharStateRagdoll);
    EXPECT_TRUE(hero->IsRagdollActive());
}

TEST_F(RagdollStateTest, ADeathWithoutDataHandsNoDataOnAndACharacterWithADeathAnimationStays) {
    ASSERT_TRUE(hero->SetState(CharStateDeath));
    EXPECT_EQ(Current(), CharStateRagdoll);
    EXPECT_EQ(hero->GetStateMachine().GetCurrentState()->GetData(), nullptr);
    EXPECT_EQ(Ragdoll()->GetKnockDown(), 0.0f);
    EXPECT_TRUE(Ragdoll()->IsGameOverPending());

    hero->GetStateMachine().ChangeState(CharStateResurrection);
    hero->GetRagdoll()->Release();
    hero->AddAnimation(AnimDeath, "running_move");
    ASSERT_TRUE(hero->SetState(CharStateMove));
    ASSERT_TRUE(hero->SetState(CharStateDeath, Blow(0.0f)));
    EXPECT_EQ(Current(), CharStateDeath);
    EXPECT_EQ(hero->Playing(), "running_move");
    Body()->SetLinearVelocity(b2Vec2(5.0f, -3.0f));
    Step();
    EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().y, -3.0f);
    EXPECT_FALSE(hero->IsRagdollActive());
}

// A death that no blow brought is a fall (a pit's sensor, the boundary below the level): the run
// loses its health with it, so its end reads as lost. A death that comes with a record keeps the
// health its blow left (the end totem's lightning takes none: the level is cleared).
TEST_F(RagdollStateTest, AFallIntoDeathTakesTheRunsHealthAndADeathWithARecordLeavesIt) {
    struct Case {
        const char* what;
        bool withRecord;
        bool dead;
    };
    for (const Case& c : {Case{"a fall", false, true}, Case{"the totem's lightning", true, false}}) {
        RunStatistics::Instance().Reset(false);
        ASSERT_GT(RunStatistics::Instance().GetHealth(), 0) << c.what;
        if (Current() != CharStateMove) {
            ASSERT_TRUE(hero->SetState(CharStateMove)) << c.what;
        }
        ASSERT_TRUE(c.withRecord ? hero->SetState(CharStateDeath, Blow(0.0f)) : hero->SetState(CharStateDeath)) << c.what;
        EXPECT_EQ(Current(), CharStateRagdoll) << c.what;
        EXPECT_EQ(RunStatistics::Instance().IsDead(), c.dead) << c.what;
        hero->GetStateMachine().ChangeState(CharStateResurrection);
        hero->GetRagdoll()->Release();
    }
}

TEST_F(RagdollStateTest, AKnockDownStandsUpAfterHalfASecondOfRestOrAtTheLatestAfterTenTimesItsValue) {
    struct Case {
        const char* what;
        bool restless;
        int lastStepLying;  // the stand-up comes at the step after it
    };
    // The rest time counts from the step at which more than 0.2 s have passed (the 14th) and
    // exceeds 0.5 s 31 steps later; without rest the limit is 2.0 s (the 122nd step).
    for (const Case& c : {Case{"at rest", false, 43}, Case{"restless", true, 121}}) {
        ASSERT_TRUE(hero->SetState(CharStateHit));
        ASSERT_TRUE(hero->SetState(CharStateRagdoll, Blow(0.2f))) << c.what;
        EXPECT_EQ(hero->GetRagdoll()->GetMode(), CharacterRagdoll::kModeHit) << c.what;
        EXPECT_FALSE(Ragdoll()->IsGameOverPending()) << c.what;
        EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodiesBefore + 3) << c.what;
        for (int i = 0; i < c.lastStepLying; ++i) {
            if (c.restless) KeepRootFalling();
            Step();
            ASSERT_EQ(Current(), CharStateRagdoll) << c.what << " step " << i + 1;
        }
        if (c.restless) KeepRootFalling();
        Step();
        EXPECT_EQ(Current(), CharStateStandingUp) << c.what;
        ASSERT_NE(StoodUpWith(), nullptr) << c.what;
        EXPECT_FLOAT_EQ(StoodUpWith()->value, 0.2f) << c.what;
        // The bones went with the stand-up, outside the world's step; the next step is clean.
        EXPECT_FALSE(hero->IsRagdollActive()) << c.what;
        EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodiesBefore) << c.what;
        EXPECT_EQ(PhysicsWorld::World()->GetJointCount(), 0) << c.what;
        PhysicsWorld::Step(kStep, 8, 8);
        hero->SetState(CharStateMove);
    }
}

TEST_F(RagdollStateTest, AnEntryWithoutAKnockDownLiesUntilSomethingOutsideStandsItUp) {
    ASSERT_TRUE(hero->SetState(CharStateRagdoll));
    EXPECT_EQ(hero->GetRagdoll()->GetMode(), CharacterRagdoll::kModeOther);
    EXPECT_FALSE(Ragdoll()->IsGameOverPending());
    Step(700);
    EXPECT_EQ(Current(), CharStateRagdoll);
    hero->StandUp(0.5f);
    EXPECT_EQ(Current(), CharStateStandingUp);
}

TEST_F(RagdollStateTest, ADeathWhileLyingKeepsTheRagdollAndItsModeButEndsTheRun) {
    ASSERT_TRUE(hero->SetState(CharStateHit));
    ASSERT_TRUE(hero->SetState(CharStateRagdoll, Blow(0.2f)));
    Step(5);
    ASSERT_TRUE(hero->SetState(CharStateDeath, Blow(0.0f)));
    EXPECT_EQ(Current(), CharStateRagdoll);
    EXPECT_EQ(hero->GetRagdoll()->GetMode(), CharacterRagdoll::kModeHit);
    EXPECT_EQ(PhysicsWorld::World()->GetBodyCount(), bodiesBefore + 3);
    EXPECT_TRUE(Ragdoll()->IsGameOverPending());
    // A fresh count: knock-down, elapsed and rest time start again.
    EXPECT_EQ(Ragdoll()->GetKnockDown(), 0.0f);
    EXPECT_EQ(Ragdoll()->GetElapsed(), 0.0f);
    EXPECT_EQ(Ragdoll()->GetRestTime(), 0.0f);
}

TEST_F(RagdollStateTest, TheBodyLosesMostOfItsForwardSpeedWhileItBarelyMovesVertically) {
    struct Case {
        float vy;
        float vxAfter;
    };
    ASSERT_TRUE(hero->SetState(CharStateRagdoll));
    for (const Case& c : {Case{0.0f, 4.0f}, Case{-0.49f, 4.0f}, Case{0.49f, 4.0f}, Case{-0.5f, 10.0f},
                          Case{2.0f, 10.0f}}) {
        Body()->SetLinearVelocity(b2Vec2(10.0f, c.vy));
        // The state alone: the ragdoll's own step then hands the root bone's velocity on.
        hero->GetStateMachine().Update(kStep);
        EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().x, c.vxAfter) << c.vy;
        EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().y, c.vy) << c.vy;
    }
}

TEST_F(RagdollStateTest, ACharacterDeadWhereItLiesNeverStandsUp) {
    ASSERT_TRUE(hero->SetState(CharStateHit));
    ASSERT_TRUE(hero->SetState(CharStateRagdoll, Blow(0.2f)));
    hero->SetDead(true);
    for (int i = 0; i < 300; ++i) {
        KeepRootFalling();
        Step();
    }
    EXPECT_EQ(Current(), CharStateRagdoll);
    EXPECT_EQ(scripted[CharStateStandingUp]->entries, 0);
}

// An enemy without a body: an enemy's machine holds the same state.
class BodilessEnemy : public CharacterBase {
public:
    BodilessEnemy() : CharacterBase("orc", nullptr, true, false) {}
    void OnAttacked(IAttacker*, const std::shared_ptr<AttackData>&) override {}
    b2Body* GetBody() override { return nullptr; }
    int GetDamage() override { return 0; }
};

TEST_F(RagdollStateTest, WithoutABodyNothingCountsAndAKilledEnemyEndsNoRun) {
    BodilessEnemy enemy;
    std::vector<std::pair<int, int>> log;
    enemy.GetStateMachine().AddState(std::make_unique<ScriptedState>(CharStateDeath, &log), true);
    enemy.GetStateMachine().AddState(std::make_unique<RagdollState>(&enemy), false);
    ASSERT_TRUE(enemy.SetState(CharStateRagdoll, Blow(0.2f)));
    auto* state = dynamic_cast<RagdollState*>(enemy.GetCurrentState());
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->GetKnockDown(), 0.2f);
    EXPECT_FALSE(state->IsGameOverPending());
    for (int i = 0; i < 200; ++i) enemy.GetStateMachine().Update(kStep);
    EXPECT_EQ(state->GetElapsed(), 0.0f);
    EXPECT_EQ(enemy.GetCurrentStateId(), CharStateRagdoll);
}

}  // namespace
