// The hero's hit state (knock-downs into the ragdoll, flinches and their returns), and the makers every
// hero state built in these files registers with the hero state factory.
#include <typeinfo>

#include "Game/Hero/HeroBattleIdle.h"
#include "Game/Hero/HeroFall.h"
#include "Game/Hero/HeroHit.h"
#include "Game/Hero/HeroJump.h"
#include "Game/Hero/HeroMove.h"
#include "Game/Hero/HeroResurrection.h"
#include "Game/Hero/HeroStand.h"
#include "HeroStatesFixture.h"

using namespace game;
using namespace herotest;

namespace {

using HeroHitTest = HeroStatesTest;

// Drives the hero into the hit state and checks where he comes out. KnockDown builds the blow that
// is handed over as the state's data: the values above zero used here send him straight on to the
// ragdoll, while zero, or no data, plays a flinch that keeps him in the hit state until its
// animation finishes. Where he goes then depends on the state he was hit in, or on his having no
// health left. The factory test stands apart and needs no hero.
std::shared_ptr<AttackData> KnockDown(float value) {
    auto attack = std::make_shared<AttackData>();
    attack->knockDown = value;
    return attack;
}

TEST(HeroStateMakers, EveryStateBuiltHereHasItsMakerAndItsTransitions) {
    struct Case {
        CharacterStateId id;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {CharStateMove, typeid(HeroMove)},         {CharStateHit, typeid(HeroHit)},
        {CharStateJump, typeid(HeroJump)},         {CharStateFall, typeid(HeroFall)},
        {CharStateBattleIdle, typeid(HeroBattleIdle)}, {CharStateRunningIdle, typeid(HeroStand)},
        {CharStateResurrection, typeid(HeroResurrection)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(HeroStateFactory::IsRegistered(c.id));
        // The maker gets no hero here, so building a state and reading its id and transitions has
        // to work without one.
        std::unique_ptr<CharacterFSMState> state = HeroStateFactory::Create(c.id, nullptr);
        ASSERT_NE(state, nullptr);
        // Compares the exact dynamic type, so a maker that built a subclass would fail too.
        EXPECT_EQ(typeid(*state), c.kind);
        EXPECT_EQ(state->GetId(), c.id);
        const auto& allowed = HeroStateFactory::AllowedTransitions(c.id);
        // Compared as sets, so the order of the factory's list and any repeats in it make no
        // difference.
        EXPECT_EQ(state->GetTransitions(), std::set<CharacterStateId>(allowed.begin(), allowed.end()));
    }
}

TEST_F(HeroHitTest, KnockDownInTheRunEndsInTheRagdollWithHitBeforeIt) {
    EnterFrom(CharStateStartGame, CharStateMove);
    const auto attack = KnockDown(0.5f);
    // Queued, not set: the change waits for the step, and that one step then carries him through
    // the hit state into the ragdoll.
    hero->QueueState(CharStateHit, attack);
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateRagdoll);
    EXPECT_EQ(hero->GetStateMachine().GetPreviousStateId(), CharStateHit);
    // Compares pointers: the ragdoll must receive the very blow that was queued, not an equal one.
    EXPECT_EQ(scripted[CharStateRagdoll]->GetData(), attack);
}

TEST_F(HeroHitTest, KnockDownInTheJumpInterruptsItAtOnce) {
    EnterFrom(CharStateMove, CharStateJump);
    SetVelocity(8.0f, 5.0f);
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::SwipeUp));
    ASSERT_TRUE(State<HeroJump>(CharStateJump)->IsAirJumpUsed());
    // The goblin carriage's blow changes the state directly.
    EXPECT_TRUE(hero->SetState(CharStateHit, KnockDown(2.9f)));
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateRagdoll);
    EXPECT_EQ(hero->GetStateMachine().GetPreviousStateId(), CharStateHit);
    // The swipe above used up the air jump, so a false here shows that leaving the jump cleared
    // it.
    EXPECT_FALSE(State<HeroJump>(CharStateJump)->IsAirJumpUsed());
    EXPECT_FALSE(hero->IsGroundProbeActive());
}

TEST_F(HeroHitTest, HitStateTellsTheStateItReplaced) {
    BuildStates(CharStateSlide);
    EXPECT_TRUE(hero->SetState(CharStateHit, KnockDown(1.0f)));
    // One change call passes through two states, yet the slide hears of it only once.
    EXPECT_EQ(EventsTo(CharStateSlide, CharacterEvents::Interrupted), 1);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateRagdoll);
}

TEST_F(HeroHitTest, HitWithoutKnockDownFlinchesHoldsTheSpeedAndReturnsByWhereItBegan) {
    struct Case {
        CharacterStateId from;
        const char* flinch;
        b2Vec2 held;  // m/s on the body through the flinch (entered at (5, -3))
        CharacterStateId back;
    };
    const Case cases[] = {
        {CharStateMove, "running_hit", {8.0f, -3.0f}, CharStateMove},
        {CharStateJump, "running_hit", {8.0f, -3.0f}, CharStateFall},
        {CharStateFall, "running_hit", {8.0f, -3.0f}, CharStateFall},
        {CharStateSlide, "running_slide_hit", {8.0f, -3.0f}, CharStateMove},
        {CharStateBattleIdle, "running_hit", {0.0f, 0.0f}, CharStateBattleIdle},
        {CharStateRunningIdle, "running_hit", {0.0f, 0.0f}, CharStateRunningIdle},
        {CharStateBlock, "running_hit", {8.0f, -3.0f}, CharStateMove},  // like the run
    };
    for (const auto& c : cases) {
        for (bool withData : {true, false}) {  // a level trigger asks for the state without a blow
            SCOPED_TRACE(testing::Message() << c.from << (withData ? " with a blow" : " without data"));
            Restart();
            BuildStates(c.from);
            SetVelocity(5.0f, -3.0f);
            ASSERT_TRUE(hero->SetState(CharStateHit, withData ? KnockDown(0.0f) : nullptr));
            EXPECT_EQ(hero->GetCurrentStateId(), CharStateHit);
            EXPECT_EQ(Playing(), c.flinch);
            // Disturbs the body after entry, so the step has to write the held speed back: from
            // the run, (1, -9) must become (8, -3) again.
            SetVelocity(1.0f, -9.0f);
            hero->GetStateMachine().Update(Step);
            EXPECT_FLOAT_EQ(Velocity().x, c.held.x);
            EXPECT_FLOAT_EQ(Velocity().y, c.held.y);
            EXPECT_EQ(hero->GetCurrentStateId(), CharStateHit);
            FinishAnimation();
            EXPECT_EQ(hero->GetCurrentStateId(), c.back);
            EXPECT_EQ(hero->GetStateMachine().GetPreviousStateId(), CharStateHit);
        }
    }
}

TEST_F(HeroHitTest, FlinchWithNoHealthLeftEndsInDeathWithoutData) {
    BuildStates(CharStateMove);
    ASSERT_TRUE(hero->SetState(CharStateHit, KnockDown(0.0f)));
    // Health runs out only after the flinch has begun, so the way out must be chosen when the
    // animation ends, not on entry.
    RunStatistics::Instance().SetDead();
    FinishAnimation();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateDeath);
    // The blow stops here, whereas a knock-down passes it on to the ragdoll.
    EXPECT_EQ(scripted[CharStateDeath]->GetData(), nullptr);
}

}  // namespace
