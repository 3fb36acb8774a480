#include "Game/Progress/ProgressServices.h"

#include "Game/Progress/CloudController.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ServerConfiguration.h"

namespace game {

void StartProgressServices() {
    ServerConfiguration::Instance().Init();
    Inventory::Instance().Init();
    CloudController::Instance().Init();
}

void DestroyProgressServices() {
    Inventory::DestroyInstance();
    ServerConfiguration::DestroyInstance();
    CloudController::DestroyInstance();
}

}  // namespace game
