#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Base/ProgramState.h"

using engine::StateScope;
namespace ProgramState = engine::ProgramState;

// A launch drops only what a launch builds again; a new process drops everything; a name given
// twice keeps the later reset, so a file registering again does not reset twice.
TEST(ProgramState, LaunchDropsLaunchStateAndANewProcessDropsAll) {
    std::vector<std::string> ran;
    ProgramState::AddReset("test: launch", StateScope::kLaunch, [&] { ran.push_back("launch"); });
    ProgramState::AddReset("test: process", StateScope::kProcess, [&] { ran.push_back("process (old)"); });
    ProgramState::AddReset("test: process", StateScope::kProcess, [&] { ran.push_back("process"); });

    ProgramState::ResetLaunchState();
    EXPECT_EQ(ran, (std::vector<std::string>{"launch"}));

    ran.clear();
    ProgramState::ResetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"launch", "process"}));

    // The resets outlive this test: leave them doing nothing.
    ProgramState::AddReset("test: launch", StateScope::kLaunch, [] {});
    ProgramState::AddReset("test: process", StateScope::kProcess, [] {});
}
