#pragma once
// The options page of the shop scene's page set: sound and music on/off with their volumes, check
// boxes for the enemies' health bars, on-screen button control, left-handed buttons and (where the
// game can record video) the video-share offer, all written to the settings at once; and a row of
// buttons: reset the progress, play the tutorial, about, back.
#include <cstdint>

#include "Game/UI/BaseMenuPage.h"

namespace game {

class BackButton;
class CCMenuItemSpriteSheet;
class Checkbox;
class FenwaxMenu;
class ScrollingList;
class Slider;
struct PopupResult;

class OptionsMenu : public BaseMenuPage {
public:
    static constexpr int kPageAbout = 0;
    static constexpr int32_t kTutorialFlags = 32 | 128;  // the tutorial, then back to the menu

    static OptionsMenu* create();
    bool init() override;
    void Show(int sceneMode, bool reshow) override;
    void Hide() override;
    // As the back button.
    void OnBack() override;

    void OnButton(engine::CCObject* sender);
    void OnResetConfirmed(PopupResult* result);
    void OnTutorialConfirmed(PopupResult* result);

    engine::CCMenuItemToggle* GetMusicToggle() const { return m_music; }
    engine::CCMenuItemToggle* GetSoundToggle() const { return m_sound; }
    CCMenuItemSpriteSheet* GetResetButton() const { return m_reset; }
    CCMenuItemSpriteSheet* GetTutorialButton() const { return m_tutorial; }
    CCMenuItemSpriteSheet* GetAboutButton() const { return m_about; }
    BackButton* GetBackButton() const { return m_back; }
    Slider* GetSoundSlider() const { return m_soundSlider; }
    Slider* GetMusicSlider() const { return m_musicSlider; }
    Checkbox* GetHealthbars() const { return m_healthbars; }
    Checkbox* GetVideoShare() const { return m_videoShare; }
    Checkbox* GetButtonControl() const { return m_buttonControl; }
    Checkbox* GetLeftHand() const { return m_leftHand; }

private:
    engine::CCMenuItemToggle* MakeToggle(const char* base, bool on);
    Checkbox* MakeCheckbox(int textId, bool checked);

    engine::CCMenuItemToggle* m_music = nullptr;
    engine::CCMenuItemToggle* m_sound = nullptr;
    CCMenuItemSpriteSheet* m_reset = nullptr;
    CCMenuItemSpriteSheet* m_tutorial = nullptr;
    CCMenuItemSpriteSheet* m_about = nullptr;
    BackButton* m_back = nullptr;
    Slider* m_soundSlider = nullptr;
    Slider* m_musicSlider = nullptr;
    Checkbox* m_healthbars = nullptr;
    Checkbox* m_videoShare = nullptr;
    Checkbox* m_buttonControl = nullptr;
    Checkbox* m_leftHand = nullptr;
    ScrollingList* m_list = nullptr;
    FenwaxMenu* m_options = nullptr;  // the toggles and check boxes, inside the list
};

}  // namespace game
