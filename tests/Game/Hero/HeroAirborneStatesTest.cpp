// The hero's jump and fall: launch speeds, air jumps, the turn into the fall, landings (soft, hard,
// in the block pose, held back by an air attack), air attacks, slowing down, and the fight on landing.
#include <functional>

#include "Game/Hero/HeroFall.h"
#include "Game/Hero/HeroJump.h"
#include "HeroStatesFixture.h"

using namespace game;
using namespace herotest;

namespace {

class HeroAirborne : public HeroStatesTest {
public:
    HeroJump* Jump() { return State<HeroJump>(CharStateJump); }
    HeroFall* Fall() { return State<HeroFall>(CharStateFall); }
    // A jump from the run (scripted move), then an air jump at the given upward speed.
    void JumpTwice(float vy) {
        EnterFrom(CharStateMove, CharStateJump);
        SetVelocity(8.0f, vy);
        ASSERT_TRUE(hero->SetEvent(CharacterEvents::SwipeUp));
    }
    // Gives the running strike its blow on an enemy in range, which opens its chain window; the
    // enemy is not fought from the air, so the landing does not turn into a fight.
    void LandTheBlow() {
        m_struck = AddEnemy(30.0f);
        enemies->airAttack.insert(m_struck);
        FTCAnimationEventArgs frame;
        frame.frame = 10;
        hero->OnAttackFrame(nullptr, frame);
        ASSERT_TRUE(hero->HasAttackHit());
    }
    TestEnemy* m_struck = nullptr;
};

TEST_F(HeroAirborne, JumpSpeedDependsOnWhereItStarts) {
    struct Case {
        const char* what;
        std::function<void(HeroAirborne&)> enter;
        float vy;  // m/s upward after entry
        bool airJumpUsed;
    };
    const Case cases[] = {
        {"from the run", [](HeroAirborne& t) { t.EnterFrom(CharStateMove, CharStateJump); }, 26.5f, false},
        {"out of a fall in the air",
         [](HeroAirborne& t) {
             t.EnterFrom(CharStateSlide, CharStateFall);
             ASSERT_TRUE(t.hero->SetState(CharStateJump));
         },
         20.0f, true},
        {"out of a fall that has landed",
         [](HeroAirborne& t) {
             t.EnterFrom(CharStateSlide, CharStateFall);
             t.hero->SetEvent(CharacterEvents::GroundContact);
             t.SetVelocity(0.0f, 0.0f);
             ASSERT_TRUE(t.hero->SetState(CharStateJump));
         },
         26.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.enter(*this);
        ASSERT_EQ(hero->GetCurrentStateId(), CharStateJump);
        EXPECT_FLOAT_EQ(Velocity().y, c.vy);
        EXPECT_FLOAT_EQ(Velocity().x, 8.0f);
        EXPECT_EQ(Jump()->IsAirJumpUsed(), c.airJumpUsed);
        EXPECT_TRUE(Jump()->IsRising());
        EXPECT_EQ(Playing(), "running_jump");
    }
}

TEST_F(HeroAirborne, AirJumpSetsTheSpeedOrPushesByHowFastTheHeroRises) {
    struct Case {
        float vy;      // m/s before the swipe
        float push;    // N·s upward, 0 when the speed is set instead
    };
    const Case cases[] = {{5.0f, 0.0f}, {7.9f, 0.0f}, {8.0f, 150.0f}, {10.0f, 150.0f}, {10.5f, 97.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vy);
        Restart();
        JumpTwice(c.vy);
        const float expected = c.push == 0.0f ? HeroJump::AirJumpSpeed : c.vy + c.push / Body()->GetMass();
        EXPECT_NEAR(Velocity().y, expected, 1e-3f);
        EXPECT_TRUE(Jump()->IsAirJumpUsed());
        // A second swipe up in the same airtime is taken and does nothing.
        EXPECT_TRUE(hero->SetEvent(CharacterEvents::SwipeUp));
        EXPECT_NEAR(Velocity().y, expected, 1e-3f);
    }
}

TEST_F(HeroAirborne, SwipeUpWhileTheLandingPlaysJumpsAfreshAndKeepsTheAirJump) {
    EnterFrom(CharStateMove, CharStateJump);
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::GroundContact));
    EXPECT_TRUE(Jump()->IsOnGround());
    SetVelocity(8.0f, 0.0f);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::SwipeUp));
    EXPECT_FLOAT_EQ(Velocity().y, HeroJump::JumpSpeed);
    EXPECT_FALSE(Jump()->IsAirJumpUsed());
    EXPECT_FALSE(Jump()->IsOnGround());
    EXPECT_EQ(Playing(), "running_jump");
}

TEST_F(HeroAirborne, RiseTurnsIntoTheFall) {
    // Through the band below 12 m/s: the probe goes on, the jump-fall plays and its end falls.
    EnterFrom(CharStateMove, CharStateJump);
    SetVelocity(8.0f, 12.0f);
    Tick();
    EXPECT_TRUE(Jump()->IsRising());
    SetVelocity(8.0f, 11.0f);
    hero->GetStateMachine().Update(Step);
    EXPECT_FALSE(Jump()->IsRising());
    EXPECT_TRUE(hero->IsGroundProbeActive());
    EXPECT_EQ(Playing(), "running_jump_fall");
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateFall);

    // A rise cut short (a ceiling) falls at once.
    Restart();
    EnterFrom(CharStateMove, CharStateJump);
    SetVelocity(8.0f, 0.5f);
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateFall);
}

TEST_F(HeroAirborne, JumpLandsIntoTheRunOrTheBlock) {
    EnterFrom(CharStateMove, CharStateJump);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::GroundContact));
    EXPECT_TRUE(Jump()->IsOnGround());
    EXPECT_FALSE(hero->IsGroundProbeActive());
    EXPECT_EQ(Playing(), "running_fall_move_small");
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateJump);  // the run follows the landing animation
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);

    Restart();
    EnterFrom(CharStateMove, CharStateJump);
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Block));
    EXPECT_TRUE(Jump()->IsBlocking());
    hero->SetEvent(CharacterEvents::GroundContact);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBlock);
}

TEST_F(HeroAirborne, JumpAttackIdDependsOnThePhaseAndItsEndDecidesWhatFollows) {
    struct Case {
        const char* what;
        float vy;             // m/s when the tap comes
        bool fallStarted;     // the jump-fall animation runs
        const char* strike;
        CharacterStateId after;
    };
    const Case cases[] = {
        {"rising", 20.0f, false, "running_jump_attack", CharStateJump},
        {"turning into the fall", 5.0f, true, "running_jump_fall_attack", CharStateFall},
        {"coming down", -1.0f, false, "running_fall_attack", CharStateFall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        EnterFrom(CharStateMove, CharStateJump);
        if (c.fallStarted) {
            SetVelocity(8.0f, 11.0f);
            hero->GetStateMachine().Update(Step);
        }
        SetVelocity(8.0f, c.vy);
        EXPECT_TRUE(hero->SetEvent(CharacterEvents::Attack));
        EXPECT_EQ(Playing(), c.strike);
        EXPECT_TRUE(hero->IsAttacking());
        // A second tap while the strike has not hit is not taken.
        EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
        FinishAnimation();
        EXPECT_FALSE(hero->IsAttacking());
        EXPECT_EQ(hero->GetCurrentStateId(), c.after);
    }
}

TEST_F(HeroAirborne, LandingDuringAnAirAttackWaitsForIt) {
    // Jump: the landing waits for the strike's end, which then sends the hero nowhere else.
    EnterFrom(CharStateMove, CharStateJump);
    SetVelocity(8.0f, 5.0f);
    hero->GetStateMachine().Update(Step);  // the rise turns into the jump-fall
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_EQ(Playing(), "running_jump_fall_attack");
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::GroundContact));
    hero->GetStateMachine().Update(Step);
    EXPECT_FALSE(Jump()->IsOnGround());
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateJump);
    hero->GetStateMachine().Update(Step);
    EXPECT_TRUE(Jump()->IsOnGround());
    EXPECT_EQ(Playing(), "running_fall_move_small");
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);

    // Jump: an open chain window lets the landing happen before the strike ends.
    Restart();
    EnterFrom(CharStateMove, CharStateJump);
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::GroundContact));
    LandTheBlow();
    hero->GetStateMachine().Update(Step);
    EXPECT_TRUE(Jump()->IsOnGround());
    EXPECT_EQ(Playing(), "running_fall_move_small");

    // Fall: only the strike's end counts, and it sends the hero to the run.
    Restart();
    EnterFrom(CharStateSlide, CharStateFall);
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::GroundContact));
    LandTheBlow();
    hero->GetStateMachine().Update(Step);
    EXPECT_FALSE(Fall()->IsOnGround());
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateFall);
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
}

TEST_F(HeroAirborne, SwipeDownCutsTheSpeedOnce) {
    EnterFrom(CharStateMove, CharStateJump);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::SwipeDown));
    Tick();
    EXPECT_FLOAT_EQ(Velocity().x, 2.0f);
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::SwipeDown));
    Tick();
    EXPECT_FLOAT_EQ(Velocity().x, 2.0f);
}

TEST_F(HeroAirborne, BlockPoseInTheAirAndItsRelease) {
    EnterFrom(CharStateMove, CharStateJump);
    // Released touches arrive every step without a hold: nothing happens without the pose.
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::TouchReleased));
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Block));
    EXPECT_TRUE(Jump()->IsBlocking());
    EXPECT_FALSE(hero->IsAttacking());  // the strike is cut short
    EXPECT_EQ(Playing(), "running_jump_block");
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::Block));
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::TouchReleased));
    EXPECT_FALSE(Jump()->IsBlocking());
    EXPECT_EQ(Playing(), "running_jump");

    // A fall begun from the block state or from a jump in the block pose starts in the pose.
    struct Case {
        const char* what;
        std::function<void(HeroAirborne&)> enter;
        bool blocking;
    };
    const Case cases[] = {
        {"from the block state", [](HeroAirborne& t) { t.EnterFrom(CharStateBlock, CharStateFall); }, true},
        {"from a blocking jump",
         [](HeroAirborne& t) {
             t.EnterFrom(CharStateMove, CharStateJump);
             t.hero->SetEvent(CharacterEvents::Block);
             ASSERT_TRUE(t.hero->SetState(CharStateFall));
         },
         true},
        {"from a plain jump",
         [](HeroAirborne& t) {
             t.EnterFrom(CharStateMove, CharStateJump);
             ASSERT_TRUE(t.hero->SetState(CharStateFall));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.enter(*this);
        EXPECT_EQ(Fall()->IsBlocking(), c.blocking);
        EXPECT_EQ(Playing(), c.blocking ? "running_jump_block" : "running_fall");
        EXPECT_EQ(hero->SetEvent(CharacterEvents::TouchReleased), c.blocking);
        EXPECT_EQ(Playing(), "running_fall");
    }
}

TEST_F(HeroAirborne, FightOnLandingNeedsAnEnemyInRangeThatAllowsIt) {
    struct Case {
        const char* what;
        float enemyAt;      // design points ahead
        bool allowsAir;
        CharacterStateId after;
    };
    const Case cases[] = {
        {"in range", 30.0f, true, CharStateBattleIdle},
        {"in range, no air fight", 30.0f, false, CharStateJump},
        {"out of range", 300.0f, true, CharStateJump},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        TestEnemy* enemy = AddEnemy(c.enemyAt);
        if (!c.allowsAir) enemies->airAttack.insert(enemy);
        EnterFrom(CharStateMove, CharStateJump);
        Tick();
        EXPECT_EQ(hero->GetCurrentStateId(), CharStateJump);  // not before landing
        hero->SetEvent(CharacterEvents::GroundContact);
        hero->GetStateMachine().Update(Step);
        EXPECT_EQ(hero->GetCurrentStateId(), c.after);
    }
}

TEST_F(HeroAirborne, FallNeverBeginsUpward) {
    struct Case {
        float vy, expected;
    };
    for (const Case& c : {Case{5.0f, HeroFall::EntryFallSpeed}, Case{-3.0f, -3.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.vy);
        Restart();
        BuildStates(CharStateSlide);
        SetVelocity(3.0f, c.vy);
        ASSERT_TRUE(hero->SetState(CharStateFall));
        EXPECT_FLOAT_EQ(Velocity().y, c.expected);
        EXPECT_TRUE(hero->IsGroundProbeActive());
        EXPECT_EQ(Playing(), "running_fall");
        Tick();
        EXPECT_FLOAT_EQ(Velocity().x, 8.0f);
    }
}

TEST_F(HeroAirborne, FallLandsHardOnlyBeyondTwoTileHeights) {
    struct Case {
        float fallen;  // metres (tile height 1 m)
        const char* landing;
    };
    for (const Case& c : {Case{2.5f, "running_fall_move"}, Case{2.0f, "running_fall_move_small"},
                          Case{0.5f, "running_fall_move_small"}}) {
        SCOPED_TRACE(c.fallen);
        Restart();
        BuildStates(CharStateSlide);
        MoveBody(0.0f, 10.0f);
        ASSERT_TRUE(hero->SetState(CharStateFall));
        MoveBody(0.0f, 10.0f - c.fallen);
        EXPECT_TRUE(hero->SetEvent(CharacterEvents::GroundContact));
        EXPECT_TRUE(Fall()->IsOnGround());
        EXPECT_FALSE(hero->IsGroundProbeActive());
        EXPECT_EQ(Playing(), c.landing);
        // No air attack once landed.
        EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
        FinishAnimation();
        EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    }
}

TEST_F(HeroAirborne, AfterTheAirJumpNoJumpUntilTheFallHasLandedAndStopped) {
    JumpTwice(5.0f);
    ASSERT_TRUE(hero->SetState(CharStateFall));
    EXPECT_FALSE(hero->SetState(CharStateJump));
    hero->SetEvent(CharacterEvents::GroundContact);
    SetVelocity(8.0f, -1.0f);
    EXPECT_FALSE(hero->SetState(CharStateJump));
    SetVelocity(8.0f, 0.0f);
    EXPECT_TRUE(hero->SetState(CharStateJump));
    EXPECT_FLOAT_EQ(Velocity().y, HeroJump::JumpSpeed);
}

TEST_F(HeroAirborne, AFallThatDidNotComeFromAJumpHasItsAirJump) {
    // An airtime with an air jump, landed through the fall into the run...
    JumpTwice(5.0f);
    ASSERT_TRUE(hero->SetState(CharStateFall));
    hero->SetEvent(CharacterEvents::GroundContact);
    FinishAnimation();
    ASSERT_EQ(hero->GetCurrentStateId(), CharStateMove);
    // ...then off an edge: the new airtime's air jump is there.
    ASSERT_TRUE(hero->SetState(CharStateFall));
    SetVelocity(8.0f, -4.0f);
    EXPECT_TRUE(hero->SetState(CharStateJump));
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateJump);
    EXPECT_FLOAT_EQ(Velocity().y, HeroJump::AirJumpSpeed);
    EXPECT_TRUE(Jump()->IsAirJumpUsed());
}

TEST_F(HeroAirborne, StatesThatReplaceTheJumpGiveBackItsAirJump) {
    JumpTwice(5.0f);
    ASSERT_TRUE(Jump()->IsAirJumpUsed());
    ASSERT_TRUE(hero->SetState(CharStateMove));  // the run tells the jump it was interrupted
    EXPECT_FALSE(Jump()->IsAirJumpUsed());
    EXPECT_FALSE(hero->IsGroundProbeActive());
}

TEST_F(HeroAirborne, EveryEnemyBelowHalvesTheFallSpeedAgain) {
    EnterFrom(CharStateSlide, CharStateFall);
    Tick();
    ASSERT_FLOAT_EQ(Velocity().x, 8.0f);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::EnemyBelow));
    Tick();
    EXPECT_FLOAT_EQ(Velocity().x, 4.0f);
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::EnemyBelow));
    Tick();
    EXPECT_FLOAT_EQ(Velocity().x, 2.0f);
}

TEST_F(HeroAirborne, FallAttackEndsInTheRun) {
    EnterFrom(CharStateSlide, CharStateFall);
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::SwipeUp));
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::SwipeDown));
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_EQ(Playing(), "running_fall_attack");
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
}

}  // namespace
