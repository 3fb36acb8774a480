#pragma once
// Runs the game's window (or offscreen context) with the command line's display options.
#include "App/CommandLine.h"

namespace app {

// Hands the command line's game switches (--physics-debug) to the game before anything runs.
void ApplyGameSwitches(const CommandLine& commandLine);

// Applies the game switches, then runs; returns the process exit code.
int RunDesktopGame(const CommandLine& commandLine);

}  // namespace app
