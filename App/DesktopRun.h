#pragma once
// Runs the game's window (or offscreen context) with the command line's display options.
#include "App/CommandLine.h"

namespace app {

// Seeds the game's random numbers from --seed; a headless run without it takes a fixed seed, a
// windowed game keeps unpredictable ones.
void SeedRandomNumbers(const CommandLine& commandLine);

// Hands the command line's game switches (--physics-debug) to the game before anything runs.
void ApplyGameSwitches(const CommandLine& commandLine);

// Applies the game switches, then runs; returns the process exit code.
int RunDesktopGame(const CommandLine& commandLine);

}  // namespace app
