#pragma once
// The one shop scene of a launch, pushed over the running scene. Until its pages exist it keeps
// the environment and the page it was asked for, and a pre-run shop (page 2) closes itself on its
// first frame, so that a run started through it goes on.
#include <functional>

#include "Game/UI/BasicScene.h"

namespace game {

class ShopScene : public BasicScene {
public:
    static constexpr int kPagePreRun = 2;

    // Created on first use, kept until exit.
    static ShopScene* Instance();
    static void DestroyInstance();

    // The zone's background for a mode (2 survival load, 3 adventure load, 4 run start, 5 a visit
    // from the in-game menu) and an adventure level (-1 none).
    void SetEnvironment(int mode, int levelType, int levelIndex);
    void ShowPage(int page);
    // Called once when the shop closes; null: none.
    void SetCloseCallback(std::function<void()> callback) { m_onClose = std::move(callback); }
    // Closes the shop: the close callback runs.
    void Close();
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    int GetMode() const { return m_mode; }
    int GetLevelType() const { return m_levelType; }
    int GetPage() const { return m_page; }

private:
    int m_mode = 0;
    int m_levelType = 5;
    int m_levelIndex = -1;
    int m_page = -1;
    bool m_closePending = false;
    bool m_onStage = false;  // entered, its fade-in done
    std::function<void()> m_onClose;
};

}  // namespace game
