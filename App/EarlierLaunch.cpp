#include "App/EarlierLaunch.h"

#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/SaveWriter.h"

namespace app {

void ForgetEarlierLaunch() {
    // The earlier launch's saves reach the disk before this one loads them.
    game::SaveWriter::Stop();
    game::GameSettings::Instance().RestoreDefaults();
    game::DestroyProgressServices();
    game::AdScheduler::Instance().Reset();
    game::LevelSession::Instance().SetZoneChosenAtLaunch(false);
    game::MenuScene::ResetForLaunch();
}

}  // namespace app
