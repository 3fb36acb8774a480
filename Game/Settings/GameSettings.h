#pragma once
// The player's device-local preferences and tutorial flags, in "gamesettings.dat". Every setter
// saves the whole file at once; nothing is written at exit. Never synchronised.
#include <memory>

#include "Game/Foundation/GameEnums.h"
#include "Game/Settings/Persister.h"
#include "Game/Foundation/ShopTypes.h"

namespace game {

class GameSettings : public Persister {
public:
    static GameSettings& Instance();

    GameSettings();

    // Every value back to its default, as a new start has them; nothing is saved (the next Load
    // reads the data folder's file over them).
    void RestoreDefaults();

    bool GetSoundEnabled() const { return GetValue<bool>("SoundEnabled"); }
    void SetSoundEnabled(bool v) { SetValue<bool>("SoundEnabled", v); }
    float GetSoundVolume() const { return GetValue<float>("SoundVolume"); }
    void SetSoundVolume(float v) { SetValue<float>("SoundVolume", v); }
    bool GetMusicEnabled() const { return GetValue<bool>("MusicEnabled"); }
    void SetMusicEnabled(bool v) { SetValue<bool>("MusicEnabled", v); }
    float GetMusicVolume() const { return GetValue<float>("MusicVolume"); }
    void SetMusicVolume(float v) { SetValue<float>("MusicVolume", v); }
    EShopCategory GetSelectedCategory() const { return GetValue<EShopCategory>("SelectedCategory"); }
    void SetSelectedCategory(EShopCategory v) { SetValue<EShopCategory>("SelectedCategory", v); }
    bool GetTutorial() const { return GetValue<bool>("Tutorial"); }
    void SetTutorial(bool v) { SetValue<bool>("Tutorial", v); }
    bool GetShopTutorial() const { return GetValue<bool>("ShopTutorial"); }
    void SetShopTutorial(bool v) { SetValue<bool>("ShopTutorial", v); }
    bool GetHealthbars() const { return GetValue<bool>("Healthbars"); }
    void SetHealthbars(bool v) { SetValue<bool>("Healthbars", v); }
    bool GetVideoAutoShow() const { return GetValue<bool>("VideoAutoShow"); }
    void SetVideoAutoShow(bool v) { SetValue<bool>("VideoAutoShow", v); }
    bool GetVideoQuestionShow() const { return GetValue<bool>("VideoQuestionShow"); }
    void SetVideoQuestionShow(bool v) { SetValue<bool>("VideoQuestionShow", v); }
    bool GetButtonControl() const { return GetValue<bool>("ButtonControl"); }
    void SetButtonControl(bool v) { SetValue<bool>("ButtonControl", v); }
    bool GetButtonControlLeftHand() const { return GetValue<bool>("ButtonControlLeftHand"); }
    void SetButtonControlLeftHand(bool v) { SetValue<bool>("ButtonControlLeftHand", v); }

    // The end-of-tutorial control choice: 1 swipes, anything else buttons.
    void StoreControlChoice(int result) { SetButtonControl(result != 1); }
};

}  // namespace game
