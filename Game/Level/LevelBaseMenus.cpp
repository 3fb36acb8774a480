// The level's menu flow: the pause and end-of-run menus, the character screen, the back key, the
// end of the run and the end of the tutorial.
#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSession.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Scenes/PauseRegistry.h"
#include "Game/Scenes/TimeScale.h"
#include "Game/Scenes/UserInterfaceLayer.h"

namespace game {

// Switches between play and the menu by three flags: menu shown, level finished and character
// layer shown. Showing pauses the time scale and the pause registry before the menu joins the
// scene; hiding resumes both and detaches it. The back key reads the flags to decide what to
// close, leave or open.
void LevelBase::OnGameOver() { ShowMenu(true); }

void LevelBase::ShowMenu(bool levelFinished) {
    ClosePopup();
    // A menu that has a parent is showing already; returning here keeps a repeated call from
    // pausing a second time, as HideMenu resumes once.
    if (m_menu == nullptr || m_menu->getParent() != nullptr) return;
    TimeScale::Instance().Pause();
    PauseRegistry::Instance().PauseAll();
    addChild(m_menu, kMenuZ);
    m_menuShown = true;
    m_levelFinished = levelFinished;
    m_menu->Show(levelFinished);
    if (m_hud != nullptr) m_hud->SetPaused(true);
}

void LevelBase::HideMenu() {
    m_menuShown = false;
    if (m_hud != nullptr) m_hud->SetPaused(false);
    OnMenuHidden();
}

void LevelBase::OnMenuShown() {}

void LevelBase::OnMenuHidden() {
    TimeScale::Instance().Resume();
    PauseRegistry::Instance().ResumeAll();
    // Passing false keeps the menu's actions and scheduled callbacks, so the same node can be
    // added again by the next ShowMenu.
    if (m_menu != nullptr) m_menu->removeFromParentAndCleanup(false);
}

void LevelBase::ShowCharacterLayer() { m_characterLayerShown = true; }
void LevelBase::HideCharacterLayer() { m_characterLayerShown = false; }
void LevelBase::OnLayerSlideDone() {}

void LevelBase::OnBackKey() {
    if (!ClosePopup()) return;
    // The order matters: ShowMenu(true) sets both m_menuShown and m_levelFinished, so testing
    // m_menuShown first would hide the menu and resume a finished run.
    if (m_characterLayerShown) {
        HideCharacterLayer();
    } else if (m_levelFinished) {
        LevelSession::Instance().QuitToMenu(LevelSession::kFlagFromLevel);
        PauseRegistry::Instance().ResumeAll();
    } else if (m_menuShown) {
        HideMenu();
        m_menuShown = false;
    } else {
        ShowMenu(false);
        m_menuShown = true;
    }
}

void LevelBase::ShowEndTutorialPopup() {}
void LevelBase::OnReviveAnswer(int) { ShowMenu(true); }
void LevelBase::OnEndTutorialAnswer(int) {}

}  // namespace game
