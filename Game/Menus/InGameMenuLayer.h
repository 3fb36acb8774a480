#pragma once
// The menu that slides in over a running level: the pause menu, and the end-of-run menu when the
// level is finished. The adventure and survival menus fill it with their own pages.
#include "Engine/engine.h"

namespace game {

class InGameMenuLayer : public engine::CCLayer {
public:
    // When the menu starts sliding in.
    virtual void Show(bool levelFinished) {
        m_shownCount += 1;
        m_levelFinished = levelFinished;
    }
    // When the slide has finished.
    virtual void OnShown(bool levelFinished) {}
    // At run start: the crystal balance shown by the menu.
    virtual void RefreshCrystals() {}

    int GetShownCount() const { return m_shownCount; }
    bool IsLevelFinished() const { return m_levelFinished; }

private:
    int m_shownCount = 0;
    bool m_levelFinished = false;
};

}  // namespace game
