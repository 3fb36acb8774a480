// The hero's run and battle idle: speeds, the drop into the fall, stopping for enemies, the running
// strikes by run frame, flinching, the run loop sound, and the fight in battle idle.
#include <functional>

#include "Game/Hero/HeroBattleIdle.h"
#include "Game/Hero/HeroMove.h"
#include "HeroStatesFixture.h"

using namespace game;
using namespace herotest;

namespace {

class HeroRun : public HeroStatesTest {
protected:
    HeroMove* Move() { return State<HeroMove>(CharStateMove); }
    bool RunSoundPlays() {
        const auto& owned = SoundManager::Instance().GetOwnedEffects();
        auto it = owned.find(SoundManager::kHeroRunKey);
        return it != owned.end() && it->second.count("hero_run") != 0;
    }
};

TEST_F(HeroRun, RunFromAStandstillAcceleratesToTheRunSpeed) {
    EnterFrom(CharStateRunningIdle, CharStateMove);
    EXPECT_EQ(Playing(), "running_move_start");
    EXPECT_FLOAT_EQ(Move()->GetSpeed(), 0.0f);
    Tick(32);
    EXPECT_LT(Move()->GetSpeed(), 8.0f);
    EXPECT_EQ(Playing(), "running_move");  // the loop follows the start
    Tick();
    EXPECT_GT(Move()->GetSpeed(), 8.0f);  // no clamp: the 33rd step ends a little above
    EXPECT_NEAR(Velocity().x, 32 * 15.0f * Step, 1e-4f);
}

TEST_F(HeroRun, RunStartsAtTheGivenFrameExceptFromAStandstill) {
    EnterFrom(CharStateHit, CharStateMove, std::make_shared<GenericData<int>>(20));
    EXPECT_EQ(Playing(), "running_move");
    EXPECT_EQ(hero->GetSkeleton()->GetState().currentFrame, 20);
    EXPECT_FLOAT_EQ(Move()->GetSpeed(), 8.0f);

    Restart();
    EnterFrom(CharStateRunningIdle, CharStateMove, std::make_shared<GenericData<int>>(20));
    EXPECT_EQ(Playing(), "running_move_start");
    EXPECT_EQ(hero->GetSkeleton()->GetState().currentFrame, 0);
}

TEST_F(HeroRun, RunFallsWhenTheGroundDropsAway) {
    for (float drop : {0.15f, 0.25f}) {
        SCOPED_TRACE(drop);
        Restart();
        BuildStates(CharStateHit);
        MoveBody(0.0f, 5.0f);
        ASSERT_TRUE(hero->SetState(CharStateMove));
        MoveBody(0.0f, 5.0f - drop);
        Tick();
        EXPECT_EQ(hero->GetCurrentStateId(), drop > HeroMove::FallDrop ? CharStateFall : CharStateMove);
    }
}

TEST_F(HeroRun, EnemiesInRangeStopTheRunByHowTheyMove) {
    struct Case {
        const char* what;
        float enemyVx;  // m/s
        bool stops;     // the enemy stops the run at all
        int steps;      // steps until battle idle, 0 for never (within 40)
    };
    const Case cases[] = {
        {"standing", 0.0f, true, 1},
        {"coming on", -3.0f, true, 1},
        {"moving away", 2.0f, true, 14},
        {"a ranged wasp", 0.0f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        TestEnemy* enemy = AddEnemy(30.0f);
        enemy->MakeBody(3.0f, 0.0f);
        enemy->GetBody()->SetLinearVelocity(b2Vec2(c.enemyVx, 0.0f));
        if (!c.stops) enemies->notStopping.insert(enemy);
        EnterFrom(CharStateHit, CharStateMove);
        int steps = 0;
        while (hero->GetCurrentStateId() == CharStateMove && steps < 40) {
            Tick();
            ++steps;
        }
        EXPECT_EQ(c.steps == 0 ? 0 : steps, c.steps);
        EXPECT_EQ(hero->GetCurrentStateId(), c.steps == 0 ? CharStateMove : CharStateBattleIdle);
    }
    // Out of range nothing stops the run.
    Restart();
    AddEnemy(300.0f);
    EnterFrom(CharStateHit, CharStateMove);
    Tick(5);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
}

TEST_F(HeroRun, EachHalfOfTheRunHasItsStrikeAndTheRunResumesInTheOtherHalf) {
    struct Case {
        int frame;
        const char* strike;
        int resumeFrame;
    };
    for (const Case& c : {Case{19, "running_move_attack_a", 20}, Case{20, "running_move_attack_b", 0}}) {
        SCOPED_TRACE(c.frame);
        Restart();
        EnterFrom(CharStateHit, CharStateMove, std::make_shared<GenericData<int>>(c.frame));
        EXPECT_TRUE(hero->SetEvent(CharacterEvents::Attack));
        EXPECT_EQ(Playing(), c.strike);
        // No second strike while the first runs.
        EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
        FinishAnimation();
        EXPECT_EQ(Playing(), "running_move");
        EXPECT_EQ(hero->GetSkeleton()->GetState().currentFrame, c.resumeFrame);
        EXPECT_FALSE(hero->IsAttacking());
        EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    }
}

TEST_F(HeroRun, HitInTheRunFlinchesAndRestartsTheCooldown) {
    EnterFrom(CharStateHit, CharStateMove);
    ASSERT_LE(hero->GetAttackCooldown(), 0.0f);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Hit));
    EXPECT_EQ(Playing(), "running_hit");
    EXPECT_GT(hero->GetAttackCooldown(), 0.0f);
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));  // cooldown
    FinishAnimation();
    EXPECT_EQ(Playing(), "running_move");
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
}

TEST_F(HeroRun, RunLoopSoundFromTheFirstStepUntilTheRunIsLeft) {
    EnterFrom(CharStateHit, CharStateMove);
    EXPECT_FALSE(RunSoundPlays());
    Tick();
    EXPECT_TRUE(RunSoundPlays());
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    ASSERT_TRUE(hero->SetState(CharStateJump));
    EXPECT_FALSE(RunSoundPlays());
    // Leaving during a strike ends it and starts the cooldown.
    EXPECT_FALSE(hero->IsAttacking());
    EXPECT_GT(hero->GetAttackCooldown(), 0.0f);
}

TEST_F(HeroRun, BattleIdleStaysWhileAnEnemyIsInRange) {
    struct Case {
        const char* what;
        float enemyAt;  // design points ahead; negative: none
        bool held;      // held by a boss
        CharacterStateId after;
    };
    const Case cases[] = {
        {"enemy in range", 30.0f, false, CharStateBattleIdle},
        {"enemy out of range", 300.0f, false, CharStateMove},
        {"no enemy", -1.0f, false, CharStateMove},
        {"held by the boss, no enemy", -1.0f, true, CharStateBattleIdle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        if (c.enemyAt >= 0.0f) AddEnemy(c.enemyAt);
        hero->SetHeldByBoss(c.held);
        hero->SetFlipped(true);
        EnterFrom(CharStateHit, CharStateBattleIdle);
        EXPECT_EQ(Playing(), "running_stand");  // the sword is not drawn
        SetVelocity(5.0f, -1.0f);
        Tick();
        EXPECT_EQ(hero->GetCurrentStateId(), c.after);
        // He turns to face an enemy he finds, in range or not; a boss holding him leaves him as he is.
        EXPECT_EQ(hero->IsFlipped(), c.enemyAt < 0.0f || c.held);
        EXPECT_FLOAT_EQ(Velocity().x, 0.0f);  // also on the step that runs on
        EXPECT_FLOAT_EQ(Velocity().y, -1.0f);
    }
}

TEST_F(HeroRun, BattleIdleStrikesOnTapsOnlyWhenItMay) {
    // The cooldown refuses the tap without looking for a target.
    EnterFrom(CharStateHit, CharStateBattleIdle);
    hero->FinishAttack();
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBattleIdle);

    // Ready, but nobody in range: not taken, and the run goes on.
    Restart();
    EnterFrom(CharStateHit, CharStateBattleIdle);
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);

    // An open enemy in range: the walking strike; its end returns to the idle pose.
    Restart();
    TestEnemy* enemy = AddEnemy(30.0f);
    EnterFrom(CharStateHit, CharStateBattleIdle);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_EQ(Playing(), "walking_attack");
    EXPECT_EQ(State<HeroBattleIdle>(CharStateBattleIdle)->GetTarget(), enemy);
    Tick();  // no engagement check while striking, even with the enemy gone
    enemies->list.clear();
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBattleIdle);
    FinishAnimation();
    EXPECT_EQ(Playing(), "running_stand");
    EXPECT_FALSE(hero->IsAttacking());
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    EXPECT_EQ(State<HeroBattleIdle>(CharStateBattleIdle)->GetTarget(), nullptr);
}

TEST_F(HeroRun, BattleIdleHitRestartsTheCooldownAndReentryRestartsTheState) {
    AddEnemy(30.0f);
    EnterFrom(CharStateHit, CharStateBattleIdle);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Hit));
    EXPECT_EQ(Playing(), "running_hit");
    EXPECT_GT(hero->GetAttackCooldown(), 0.0f);
    FinishAnimation();
    EXPECT_EQ(Playing(), "running_stand");

    // Asking for battle idle again leaves and enters it: a running strike is finished.
    hero->OnAttackEnd();
    Tick(20);
    ASSERT_TRUE(hero->CanAttack());
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    ASSERT_TRUE(hero->SetState(CharStateBattleIdle));
    EXPECT_FALSE(hero->IsAttacking());
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBattleIdle);
    EXPECT_EQ(hero->GetStateMachine().GetPreviousStateId(), CharStateBattleIdle);
}

}  // namespace
