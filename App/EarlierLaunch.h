#pragma once
// A launch starts from the saves alone. A process runs one launch, but the tests run several
// launches in one process (a relaunch, or another installation on another data folder): what the
// long-lived services still hold of the earlier launch is dropped before the start-up loads.
namespace app {

// Runs the launch resets each file registers beside its state (engine::ProgramState): the
// settings back to their defaults, the progress services gone (the start-up builds them again
// from the data folder), the ad providers removed, the menu's first-show notices due again, ...
void ForgetEarlierLaunch();

}  // namespace app
