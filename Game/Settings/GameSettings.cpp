/*
 * Registers the player's preferences, each with its type and default, and puts them all back to
 * those defaults through a reset registered for the launch scope.
 */
#include "Game/Settings/GameSettings.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Foundation/FirstZone.h"
#include "Game/Foundation/Singleton.h"

namespace game {
namespace {
// A launch loads the settings from its own saves.
const bool kResetRegistered =
    engine::ProgramState::AddReset("settings: values", engine::StateScope::kLaunch, [] { GameSettings::Instance().RestoreDefaults(); });
}  // namespace

GameSettings& GameSettings::Instance() { return *HeldInstance<GameSettings>(); }

// The type given here decides how many bytes the entry takes in the file (a bool one, a float
// four), and the header's getters and setters ask for the same type under the same name.
GameSettings::GameSettings() : Persister("gamesettings.dat") {
    AddValue<bool>("SoundEnabled", true);
    AddValue<float>("SoundVolume", 1.0f);
    AddValue<bool>("MusicEnabled", true);
    AddValue<float>("MusicVolume", 1.0f);
    AddValue<EShopCategory>("SelectedCategory", ShopCategoryInventory);
    AddValue<TextLanguage>("Language", LanguageEnglish);
    AddValue<bool>("Tutorial", true);
    AddValue<bool>("ShopTutorial", true);
    AddValue<LevelType>("LastSurvivalEnv", kFirstZone);
    AddValue<bool>("Healthbars", false);
    AddValue<bool>("VideoAutoShow", true);
    AddValue<bool>("VideoQuestionShow", false);
    AddValue<bool>("ButtonControl", false);
    AddValue<bool>("ButtonControlLeftHand", false);
}

// Works on the entries directly, because going through the setters would write the file.
void GameSettings::RestoreDefaults() {
    for (auto& [name, entry] : m_entries) entry->Reset();
}

}  // namespace game
