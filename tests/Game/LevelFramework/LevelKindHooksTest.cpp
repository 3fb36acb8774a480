#include <gtest/gtest.h>

#include <string>

#include "Game/LevelFramework/LevelKindHooks.h"

using namespace game;

namespace {

std::string g_steps;  // the test kinds' step hooks, in the order they ran

void StepFirst(float) { g_steps += "a"; }
void StepSecond(float) { g_steps += "b"; }
void StepReplaced(float) { g_steps += "x"; }

// The kinds' step hooks run once each per step, in the order of the kinds' names whatever the
// order of registration; a kind registered again runs its new hooks only, and one without a step
// hook runs none.
TEST(LevelKindHooksTest, StepHooksRunOncePerKindInNameOrderAndARegistrationReplaces) {
    ASSERT_TRUE(LevelKindHookRegistry::Register("~test kind b", {.atStep = &StepReplaced}));
    ASSERT_TRUE(LevelKindHookRegistry::Register("~test kind a", {.atStep = &StepFirst}));
    ASSERT_TRUE(LevelKindHookRegistry::Register("~test kind b", {.atStep = &StepSecond}));
    g_steps.clear();
    LevelKindHookRegistry::RunStep(1.0f / 60);
    LevelKindHookRegistry::RunStep(1.0f / 60);
    EXPECT_EQ(g_steps, "abab");

    // Left registered without hooks: the other tests of the program step as before.
    LevelKindHookRegistry::Register("~test kind a", {});
    LevelKindHookRegistry::Register("~test kind b", {});
    g_steps.clear();
    LevelKindHookRegistry::RunStep(1.0f / 60);
    EXPECT_EQ(g_steps, "");
}

}  // namespace
