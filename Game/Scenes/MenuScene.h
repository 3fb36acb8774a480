#pragma once
// The hub of the scene flow: opened at start-up through the loading screen (the maker's logo and
// the splash first) and after every return from play. Its pages come with the menu itself; until
// then the scene loads in its ten steps and shows nothing of its own.
#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class MenuScene : public BasicScene, public ILoadable {
public:
    static constexpr int kStepCount = 10;
    static constexpr int kPreloadStep = 6;  // the figures the levels copy
    static constexpr float kFadeSeconds = 0.3f;

    static MenuScene* create();
    // Opens a new menu scene through the loader with the given loader flags.
    static void Show(int loaderFlags);

    int GetStepCount() override { return kStepCount; }
    void LoadStep(int step) override;
    void OnLoaded() override;
    void Retain() override { retain(); }
    void Release() override { release(); }

    void OnBackKey() override { ClosePopup(); }

    int GetStepsDone() const { return m_stepsDone; }

private:
    int m_stepsDone = 0;
};

}  // namespace game
