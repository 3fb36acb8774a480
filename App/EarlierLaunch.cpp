#include "App/EarlierLaunch.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Settings/SaveWriter.h"

namespace app {

void ForgetEarlierLaunch() {
    // The earlier launch's saves reach the disk before this one loads them, and before any
    // reset below lets go of what they were made from.
    game::SaveWriter::Stop();
    engine::ProgramState::ResetLaunchState();
}

}  // namespace app
