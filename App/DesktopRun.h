#pragma once
// Runs the game's window (or offscreen context) with the command line's display options.
#include "App/CommandLine.h"

namespace app {

// Returns the process exit code.
int RunDesktopGame(const CommandLine& commandLine);

}  // namespace app
