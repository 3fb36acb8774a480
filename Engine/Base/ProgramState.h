#pragma once
// What the program keeps for its whole life (a singleton's contents, a cache, a told-once set, a
// pool of spare parts) and how each of those is dropped again. A new process starts without any of
// it; a second launch in one process, or the next test in a test program, must too. The file that
// keeps such state registers its reset right beside it, so adding the state and its reset is one
// change in one place, and no list elsewhere has to learn of it.
//
// Two scopes:
//   kLaunch  — dropped at every launch of the application, before the launch loads anything
//              (what the launch builds afresh from its saves: the settings, the progress services);
//   kProcess — dropped only where the process is made new again, between tests (what the program
//              sets up before the launch and keeps for it: the data folder, the language, the clients).
// Kinds registered while statics are initialised are not state of this sort: their tables stay.
//
// Each reset stands alone (none relies on another having run first); they run in the order of
// their names so that every run is alike.
#include <functional>
#include <string>

namespace engine {

enum class StateScope { kLaunch, kProcess };

namespace ProgramState {

// Registers `reset` under `name` (replacing one registered under it before). Always true, for a
// registration made while statics are initialised:
//     const bool kResetRegistered = engine::ProgramState::AddReset("told paths", kProcess, [] { ... });
bool AddReset(const std::string& name, StateScope scope, std::function<void()> reset);
// Runs the kLaunch resets.
void ResetLaunchState();
// Runs every reset, kLaunch and kProcess: the program as a new process has it.
void ResetAll();

}  // namespace ProgramState
}  // namespace engine
