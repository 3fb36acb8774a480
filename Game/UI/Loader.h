#pragma once
// The loading screen every scene switch (except the shop) goes through, in a scene of its own,
// faded in from the scene left (at start-up it is the first scene): a logo or the splash screen,
// ten frames left to draw, then the loadable's steps one per drawn frame under a progress bar,
// then the hand-over (the loadable replaces the loader's scene).
//
// Flags the loader reads (other bits belong to the loadable):
//   0x001 the maker's logo first; with 0x002 the splash after it, loading after 3.5 s;
//   0x004 the character data's loader hook after the first step;
//   0x100 the publisher's logo before everything else.
// Without 0x001 and 0x100 the splash shows at once and loading starts at once.
#include <string>

#include "Engine/engine.h"

namespace game {

class ILoadable;
class ProgressBar;

class Loader : public engine::CCLayer {
public:
    static constexpr int kFlagMakerLogo = 0x001;
    static constexpr int kFlagSplash = 0x002;
    static constexpr int kFlagCharacterHook = 0x004;
    static constexpr int kFlagPublisherLogo = 0x100;
    static constexpr int kSkippedFrames = 10;
    static constexpr float kFadeSeconds = 0.3f;  // from the scene left to the loading screen

    // Shows the loading screen and starts loading `loadable`; null when the layer cannot be set
    // up, or when there is nothing to load.
    static Loader* create(int flags, ILoadable* loadable);
    // The application's current loading scene: a level or the menu scene names itself when its
    // steps are counted; null again once its loader has handed it over (or went before that).
    static engine::CCScene* GetLoadingScene();
    static void SetLoadingScene(engine::CCScene* scene);

    // A loader that goes before its hand-over lets go of its loadable.
    ~Loader() override;
    bool init() override;
    void Start(int flags, ILoadable* loadable);

    void draw() override;
    // One frame of the loader's schedule (dt in seconds of scheduler time).
    void LoadUpdate(float dt);

    void ShowLogo(const std::string& image, float fadeIn, const engine::CCPoint& offset);
    void ShowSplash(float fadeIn);

    // For tests and the shell.
    int GetStepIndex() const { return m_stepIndex; }
    int GetStepCount() const { return m_stepCount; }
    int GetFlags() const { return m_flags; }
    float GetElapsed() const { return m_elapsed; }
    engine::CCScene* GetScene() const { return m_scene; }
    engine::CCSprite* GetLogoSprite() const { return m_logo; }
    engine::CCNodeRGBA* GetSplashRoot() const { return m_splash; }
    ProgressBar* GetProgressBar() const { return m_progressBar; }
    bool IsFinished() const { return m_finished; }

private:
    int m_stepCount = 0;
    int m_stepIndex = -kSkippedFrames;
    ILoadable* m_loadable = nullptr;
    engine::CCScene* m_scene = nullptr;
    engine::CCLayerColor* m_logoBackground = nullptr;
    engine::CCSprite* m_logo = nullptr;
    float m_elapsed = 0.f;  // seconds since the current phase began
    engine::CCNodeRGBA* m_splash = nullptr;
    ProgressBar* m_progressBar = nullptr;
    int m_drawnFrames = 0;
    int m_flags = 0;
    bool m_logoFadeOutStarted = false;
    bool m_finished = false;
};

}  // namespace game
