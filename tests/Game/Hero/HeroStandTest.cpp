// The hero's stand: braking out of the run, counting as a block, the guard against a threat ahead
// and the drop into the fall.
#include "Game/Hero/HeroStand.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Progress/FakeRunContext.h"
#include "HeroStatesFixture.h"

using namespace game;
using namespace herotest;

namespace {

class HeroStandTest : public HeroStatesTest {
public:
    HeroStand* Stand() { return State<HeroStand>(CharStateRunningIdle); }
};

TEST_F(HeroStandTest, BrakesOutOfTheRunOrStandsAtOnce) {
    BuildStates(CharStateHit);
    ASSERT_TRUE(hero->SetState(CharStateMove));
    SetVelocity(8.0f, 0.0f);
    ASSERT_TRUE(hero->SetState(CharStateRunningIdle));
    EXPECT_EQ(Playing(), "running_move_end");
    EXPECT_FLOAT_EQ(Stand()->GetSpeed(), 8.0f);
    Tick(16);  // 30 m/s² for 16 steps leaves 0.032 m/s
    EXPECT_FALSE(Stand()->IsStopped());
    EXPECT_EQ(Playing(), "running_stand");
    Tick();
    EXPECT_TRUE(Stand()->IsStopped());
    EXPECT_NEAR(Velocity().x, 8.0f - 16 * HeroStand::Braking * Step, 1e-4f);

    Restart();
    EnterFrom(CharStateHit, CharStateRunningIdle);
    EXPECT_EQ(Playing(), "running_stand");
    EXPECT_FALSE(Stand()->IsStopped());
    Tick();
    EXPECT_TRUE(Stand()->IsStopped());
}

TEST_F(HeroStandTest, CountsAsABlockUnlessTheCallerSaysNo) {
    struct Case {
        const char* what;
        std::shared_ptr<void> data;
        bool counts;
    };
    const Case cases[] = {
        {"no data", nullptr, true},
        {"true", std::make_shared<GenericData<bool>>(true), true},
        {"false (the totem)", std::make_shared<GenericData<bool>>(false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        progresstest::FakeRunContext context;
        context.survival = false;
        context.levelIndex = 7;  // an adventure level whose goal is not to block
        RunStatistics::Instance().Reset(false);
        EnterFrom(CharStateHit, CharStateRunningIdle, c.data);
        EXPECT_EQ(RunStatistics::Instance().GetLevelResult().failureFlags != 0, c.counts);
    }
}

TEST_F(HeroStandTest, GuardsAgainstAThreatAheadAndFallsOffADrop) {
    AddEnemy(30.0f);  // the test enemies install themselves as the enemy registry
    EnterFrom(CharStateHit, CharStateRunningIdle);
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateBlock);

    Restart();
    BuildStates(CharStateHit);
    MoveBody(0.0f, 5.0f);
    ASSERT_TRUE(hero->SetState(CharStateRunningIdle));
    MoveBody(0.0f, 4.7f);
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateFall);
}

}  // namespace
