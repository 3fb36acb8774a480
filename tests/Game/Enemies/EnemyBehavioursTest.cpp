// The behaviours of an orc's states, driven by hand on a frozen orc (its own states then run no
// step): the block's length by health, the fall's landing, the hit reaction's block after a few
// hits, the taunt's rhythm and a looping animation kept while it plays.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Enemies/Behaviours/KeptAnimation.h"
#include "Game/Enemies/Behaviours/StandardBlock.h"
#include "Game/Enemies/Behaviours/StandardDumping.h"
#include "Game/Enemies/Behaviours/StandardFall.h"
#include "Game/Enemies/Behaviours/StandardHit.h"
#include "Game/Enemies/States/EnemyState.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/TestCharacter.h"

using namespace game;

namespace {

class EnemyBehavioursTest : public enemytest::EnemyLevelTest {
protected:
    void SetUp() override {
        EnemyLevelTest::SetUp();
        orc = Spawn(EnemyOrc, 500.0f);
        ASSERT_NE(orc, nullptr);
        orc->SetFrozen(true);
    }
    template <typename Behaviour>
    Behaviour* Find(CharacterStateId id) {
        auto* state = dynamic_cast<EnemyStateBehaviours*>(orc->GetStateMachine().GetState(id));
        if (state == nullptr) return nullptr;
        for (const auto& behaviour : state->GetBehaviours())
            if (auto* found = dynamic_cast<Behaviour*>(behaviour.get())) return found;
        return nullptr;
    }
    // A plain blow of that damage on the orc's torso (factor 1).
    void Damage(int amount) {
        herotest::TestAttacker attacker;
        attacker.damage = amount;
        auto blow = std::make_shared<AttackData>();
        blow->target = orc;
        blow->attacker = &attacker;
        blow->zone = &TargetZone::Default();
        orc->OnAttacked(&attacker, blow);
    }

    Enemy* orc = nullptr;
};

TEST_F(EnemyBehavioursTest, ABlockLastsLongerTheWeakerTheEnemyAndThenItWaitsAgain) {
    struct Case {
        int damage;
        float duration;
    };
    // 85 hit points: 61 % and more 0.8 s, down to 30 % 1.5 s, below 2.0 s.
    for (const Case& c : {Case{0, 0.8f}, Case{33, 0.8f}, Case{1, 1.5f}, Case{25, 1.5f}, Case{1, 2.0f}}) {
        if (c.damage > 0) Damage(c.damage);
        EXPECT_FLOAT_EQ(orc->GetBlockDuration(), c.duration) << orc->GetHitPoints();
    }
    ASSERT_TRUE(orc->SetState(CharStateBattleIdle));
    ASSERT_TRUE(orc->SetState(CharStateBlock));
    auto* block = Find<StandardBlock>(CharStateBlock);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetDuration(), 2.0f);
    int steps = 0;
    while (block->Update(0.25f) == 0 && steps < 100) ++steps;
    EXPECT_EQ(steps, 8);  // 2.0 s of 0.25 s steps, then the step that ends it
    EXPECT_EQ(orc->GetCurrentStateId(), CharStateBattleIdle);
}

TEST_F(EnemyBehavioursTest, AFallingEnemyLandsOnTheGroundContactOnly) {
    ASSERT_TRUE(orc->SetState(CharStateFall));
    EXPECT_TRUE(orc->IsGroundProbeActive());
    auto* fall = Find<StandardFall>(CharStateFall);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->SetEvent(CharacterEvents::Hit), 0);
    EXPECT_EQ(orc->GetCurrentStateId(), CharStateFall);
    EXPECT_TRUE(orc->SetEvent(CharacterEvents::GroundContact));
    EXPECT_EQ(orc->GetCurrentStateId(), CharStateBattleIdle);
    EXPECT_FALSE(orc->IsGroundProbeActive());
}

TEST_F(EnemyBehavioursTest, AfterFiveHitsTheHitReactionAlwaysBlocksAndAfterOneNever) {
    auto* hit = Find<StandardHit>(CharStateHit);
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(orc->SetState(CharStateHit));
    hit->FinishHit();
    EXPECT_EQ(orc->GetCurrentStateId(), CharStateBattleIdle);  // one hit: never a block
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(orc->SetState(CharStateHit));
    EXPECT_GE(hit->GetHitCount(), 5);
    hit->FinishHit();
    EXPECT_EQ(orc->GetCurrentStateId(), CharStateBlock);
    EXPECT_EQ(hit->GetHitCount(), 0);
}

TEST_F(EnemyBehavioursTest, AnIdleEnemyTauntsEveryThreeToFourSecondsAndTakesTheFrameMeanwhile) {
    ASSERT_TRUE(orc->SetState(CharStateBattleIdle));
    auto* taunt = Find<StandardDumping>(CharStateBattleIdle);
    ASSERT_NE(taunt, nullptr);
    EXPECT_GE(taunt->GetInterval(), StandardDumping::ShortestInterval);
    EXPECT_LT(taunt->GetInterval(), StandardDumping::LongestInterval);
    // Frames are counted, not summed: a running float sum of 0.05 s steps falls short of the
    // interval's lower end by a rounding error.
    int frames = 0;
    while (taunt->Update(0.05f) == 0 && frames < 200) ++frames;
    const float waited = frames * 0.05f;
    EXPECT_GE(waited, StandardDumping::ShortestInterval - 0.05f - 1e-3f);
    EXPECT_LE(waited, StandardDumping::LongestInterval + 0.05f + 1e-3f);
    EXPECT_TRUE(taunt->IsTaunting());
    EXPECT_EQ(orc->GetSkeleton()->GetState().name, "orc_battle_dumping");
    EXPECT_EQ(taunt->Update(0.05f), 1);  // the taunt takes the frame while it plays
    // Leaving the idle state gives the taunt up.
    ASSERT_TRUE(orc->SetState(CharStateBlock));
    EXPECT_FALSE(taunt->IsTaunting());
}

TEST_F(EnemyBehavioursTest, AKeptAnimationIsLeftPlayingAndStartsAgainOnceReplacedOrStopped) {
    FTCCharacter* figure = orc->GetSkeleton();
    ASSERT_NE(figure, nullptr);
    const int flags = FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame;
    KeptAnimation run(AnimRun);
    run.Play(*orc, flags, 0.0f);
    ASSERT_EQ(figure->GetState().name, "orc_walk");
    figure->Update(0.05f);
    const FTCAnimationHandle* playing = figure->GetState().handle.get();
    const float elapsed = figure->GetState().elapsed;
    ASSERT_GT(elapsed, 0.0f);
    run.Play(*orc, flags, 0.0f);  // still playing: left alone
    EXPECT_EQ(figure->GetState().handle.get(), playing);
    EXPECT_EQ(figure->GetState().elapsed, elapsed);
    // Replaced by another animation, then stopped: each time the run starts again.
    orc->PlayAnimation(AnimBlock, FTCCharacter::kLoop, 0.0f);
    ASSERT_NE(figure->GetState().name, "orc_walk");
    run.Play(*orc, flags, 0.0f);
    EXPECT_EQ(figure->GetState().name, "orc_walk");
    figure->StopAnimation();
    ASSERT_TRUE(figure->GetState().name.empty());
    run.Play(*orc, flags, 0.0f);
    EXPECT_EQ(figure->GetState().name, "orc_walk");
    // The same animation started by someone else is kept as well.
    orc->PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.0f);
    orc->PlayAnimation(AnimRun, FTCCharacter::kLoop, 0.0f);
    playing = figure->GetState().handle.get();
    run.Play(*orc, flags, 0.0f);
    EXPECT_EQ(figure->GetState().handle.get(), playing);
}

}  // namespace
