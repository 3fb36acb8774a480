/*
 * Starts the progress services in a fixed order and destroys them again, also as a launch-scope
 * reset registered during static initialisation.
 */
#include "Game/Progress/ProgressServices.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/ServerConfiguration.h"

namespace game {
namespace {
// The start-up builds them again from the data folder.
const bool kResetRegistered =
    engine::ProgramState::AddReset("progress: services", engine::StateScope::kLaunch, &DestroyProgressServices);
}  // namespace

void StartProgressServices() {
    ServerConfiguration::Instance().Init();
    GameProgress::Instance().Init();
    Inventory::Instance().Init();
    CharacterData::Instance().Init();
    // Calling Instance is enough here; the other services also need their Init.
    GameAchievements::Instance();
    CloudController::Instance().Init();
}

// The run's record goes first because its methods reach quests, achievements, character data and
// inventory through their Instance calls. The cloud controller goes last, after the services
// started before it.
void DestroyProgressServices() {
    RunStatistics::DestroyInstance();
    GameAchievements::DestroyInstance();
    CharacterData::DestroyInstance();
    GameQuests::DestroyInstance();
    Inventory::DestroyInstance();
    GameProgress::DestroyInstance();
    ServerConfiguration::DestroyInstance();
    CloudController::DestroyInstance();
}

}  // namespace game
