#pragma once
// The level's menus: the pause and end-of-run menu sliding over the run, the character screen that
// slides in from it, the back key, the end of the run with its offer of a revive, and the question
// that ends the tutorial.
namespace game {

class CharacterLayer;
class InGameMenuLayer;
class LevelBase;

class LevelMenus {
public:
    // Over the HUD; the character screen also over the notice.
    static constexpr int kMenuZ = 4;
    static constexpr int kCharacterLayerZ = 10;

    // `level` is the scene the menus are shown in; it outlives this.
    explicit LevelMenus(LevelBase& level) : m_level(level) {}
    ~LevelMenus();
    LevelMenus(const LevelMenus&) = delete;
    LevelMenus& operator=(const LevelMenus&) = delete;

    // The game mode's menu (adventure or survival; none for another mode), made at each load.
    void CreateMenu(int mode);
    // The menu leaves the level and goes.
    void RemoveMenu();

    // The hero is down: a revive is offered if the run allows one and the crystals pay for it,
    // else the run ends with the end-of-run menu.
    void OnGameOver();
    void OnReviveAnswer(int result);
    // Pauses the run under the menu; `levelFinished` shows the end-of-run menu.
    void ShowMenu(bool levelFinished);
    void HideMenu();
    void ShowCharacterLayer();
    void HideCharacterLayer();
    void OnBackKey();
    void ShowEndTutorialPopup();

    bool IsMenuShown() const { return m_menuShown; }
    bool IsLevelFinished() const { return m_levelFinished; }
    bool IsCharacterLayerShown() const { return m_characterLayerShown; }
    InGameMenuLayer* GetInGameMenu() const { return m_menu; }
    CharacterLayer* GetCharacterLayer() const { return m_characterLayer; }

private:
    void OnMenuShown();
    void OnMenuHidden();
    void OnLayerSlideDone();
    void OnEndTutorialAnswer(int result);

    LevelBase& m_level;
    InGameMenuLayer* m_menu = nullptr;  // retained; a child of the level only while shown
    CharacterLayer* m_characterLayer = nullptr;  // a child of the level once made
    bool m_menuShown = false;
    bool m_levelFinished = false;
    bool m_characterLayerShown = false;
};

}  // namespace game
