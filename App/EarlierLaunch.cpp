#include "App/EarlierLaunch.h"

#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Settings/GameSettings.h"

namespace app {

void ForgetEarlierLaunch() {
    game::GameSettings::Instance().RestoreDefaults();
    game::DestroyProgressServices();
    game::AdScheduler::Instance().Reset();
    game::LevelSession::Instance().SetZoneChosenAtLaunch(false);
    game::MenuScene::ResetForLaunch();
}

}  // namespace app
