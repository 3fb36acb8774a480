// The hero's resurrection: three seconds standing with the HUD counting down, the enemies calmed,
// and only the run after it.
#include "Game/Hero/HeroResurrection.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Support/SurvivalLevelFixture.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/UI/PopupWindow.h"
#include "HeroStatesFixture.h"

using namespace game;
using namespace herotest;

namespace {

using HeroResurrectionTest = HeroStatesTest;

// Checks the resurrection state twice: alone, for its length, its only exit and its effect on the
// enemies, and beside a running survival level, for the countdown it writes to the HUD. Both parts
// add up fixed steps until they reach HeroResurrection::StandTime and expect the run on the step
// after that. The second part builds its own hero and updates his state machine by hand, so the
// level serves for its HUD.
TEST_F(HeroResurrectionTest, StandsThreeSecondsCalmsTheEnemiesAndOnlyRunsOn) {
    AddEnemy(30.0f);
    EnterFrom(CharStateStandingUp, CharStateResurrection);
    EXPECT_EQ(enemies->resets, 1);
    EXPECT_EQ(Playing(), "running_stand");
    for (int to = 0; to <= 17; ++to) {
        if (to == CharStateMove) continue;
        EXPECT_FALSE(hero->GetCurrentState()->CanChangeTo(static_cast<CharacterStateId>(to))) << to;
    }
    // The state leaves on the first step at which the added-up steps reach three seconds.
    float elapsed = 0.0f;
    int steps = 0;
    while (elapsed < HeroResurrection::StandTime) {
        elapsed += Step;
        ++steps;
    }
    // With steps of 0.0166 s the loop counts 181, or 3.0046 s. He is still in the state after
    // them, because a step looks at the time added up before it; the 182nd finds the three seconds
    // gone.
    Tick(steps);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateResurrection);
    Tick();
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    // Each entry restarts the three seconds.
    ASSERT_TRUE(hero->SetState(CharStateRunningIdle));
    ASSERT_TRUE(hero->SetState(CharStateResurrection));
    EXPECT_FLOAT_EQ(State<HeroResurrection>(CharStateResurrection)->GetElapsed(), 0.0f);
    EXPECT_EQ(enemies->resets, 2);
}

// A survival level runs, so its HUD shows the countdown; the hero stands in it on his own.
class ResurrectionCountdown : public leveltest::SurvivalLevelTest {
protected:
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        ASSERT_TRUE(LevelSession::Instance().StartSurvival(LevelForest, LevelSession::kFlagContinued));
        level = LevelSession::Instance().GetCurrentLevel();
        // The level's scene does not have to be running at once; the cap of 120 steps keeps the
        // wait from going on forever.
        for (int i = 0; i < 120 && director()->getRunningScene() != level; ++i) step();
        ASSERT_NE(level, nullptr);
        ASSERT_NE(level->GetLayers().GetHud(), nullptr);
        hero = std::make_unique<StatesHero>(nullptr);
        for (CharacterStateId id : {CharStateStandingUp, CharStateMove}) {
            std::vector<std::pair<int, int>>* log = &events;
            hero->GetStateMachine().AddState(std::make_unique<ScriptedState>(id, log), id == CharStateStandingUp);
        }
        hero->GetStateMachine().AddState(HeroStateFactory::Create(CharStateResurrection, hero.get()), false);
    }
    void TearDown() override {
        // Frees the hero while the level is still up. It also comes before events is destroyed,
        // whose address his scripted states were given; left to member order, events would go
        // first.
        hero.reset();
        SurvivalLevelTest::TearDown();
    }

    LevelBase* level = nullptr;
    std::unique_ptr<StatesHero> hero;
    std::vector<std::pair<int, int>> events;
};

TEST_F(ResurrectionCountdown, ShowsTheSecondsLeftBeforeEachStepAndZeroOnTheStepThatRunsOn) {
    ASSERT_TRUE(hero->SetState(CharStateResurrection));
    const float step = HeroStatesTest::Step;
    hero->GetStateMachine().Update(step);
    EXPECT_FLOAT_EQ(level->GetLayers().GetHud()->GetCountdown(), 3.0f);
    hero->GetStateMachine().Update(step);
    EXPECT_FLOAT_EQ(level->GetLayers().GetHud()->GetCountdown(), 3.0f - step);
    // Two steps have already been taken above, so the count goes on from there.
    float elapsed = 2 * step;
    while (elapsed < HeroResurrection::StandTime) {
        hero->GetStateMachine().Update(step);
        ASSERT_EQ(hero->GetCurrentStateId(), CharStateResurrection);
        // The last step inside the loop, the 181st, still shows about 3 - 180 * 0.0166 = 0.012 s.
        ASSERT_GT(level->GetLayers().GetHud()->GetCountdown(), 0.0f);
        elapsed += step;
    }
    hero->GetStateMachine().Update(step);
    EXPECT_EQ(hero->GetCurrentStateId(), CharStateMove);
    // By now 3.0046 s have been added up, and the HUD must show zero, not a negative rest.
    EXPECT_FLOAT_EQ(level->GetLayers().GetHud()->GetCountdown(), 0.0f);
}

}  // namespace
