#pragma once
// Runs the scenes: the scene stack, the frame (tick, clear, scene switch, visit, present, pool
// drain), pause and animation control, and the window and visible sizes in design points.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCActionManager;
class CCArray;
class CCEGLView;
class CCKeypadDispatcher;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;
class Renderer;
class StatsDisplay;

class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();

    // --- View, resolution, projection -------------------------------------------------------
    void setOpenGLView(CCEGLView* view);
    CCEGLView* getOpenGLView();
    // The design size in points ((0, 0) before the design resolution is set).
    CCSize getWinSize() const { return m_obWinSizeInPoints; }
    CCSize getWinSizeInPixels() const;
    CCSize getVisibleSize();
    CCPoint getVisibleOrigin();
    // View points (y down) to GL points (y up), and back.
    CCPoint convertToGL(const CCPoint& uiPoint) const;
    CCPoint convertToUI(const CCPoint& glPoint) const;
    // Pixels per point of textures, frames and fonts.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setProjection(ccDirectorProjection projection) { m_eProjection = projection; }
    ccDirectorProjection getProjection() const { return m_eProjection; }
    void setDepthTest(bool) {}
    void setAlphaBlending(bool) {}
    // Each frame's draw calls, triangles, texture binds and main-thread time, drawn in the
    // bottom-left corner and kept for statsDisplay()'s summary.
    void setDisplayStats(bool display);
    bool isDisplayStats() const { return m_bDisplayStats; }
    // The frames recorded while the display was on (null before it was first turned on).
    const StatsDisplay* statsDisplay() const { return m_stats.get(); }
    // While the display is on, names this moment of the run for the summary (the first time only):
    // its frame and the main thread's CPU time since the launch.
    void markStatsMoment(const std::string& name);
    // Called by the view when its design resolution changes.
    void updateWinSize();

    // --- Renderer ------------------------------------------------------------------------------
    Renderer* getRenderer() const;
    // The renderer nodes draw through (not owned). Null restores the default null renderer.
    void setRenderer(Renderer* renderer);
    void setClearColor(const ccColor4F& color) { m_clearColor = color; }
    const ccColor4F& getClearColor() const { return m_clearColor; }

    // --- Scenes --------------------------------------------------------------------------------
    CCScene* getRunningScene() const { return m_pRunningScene; }
    void runWithScene(CCScene* scene);
    void replaceScene(CCScene* scene);
    void pushScene(CCScene* scene);
    void popScene();
    // Pops through a CCTransitionFade of `duration` seconds to the scene below.
    void popSceneWithTransition(float duration);
    void popToRootScene();
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    unsigned int getScenesStackCount() const;
    CCScene* getNextScene() const { return m_pNextScene; }

    // --- Frames --------------------------------------------------------------------------------
    // One frame with the time since the previous one (or the fixed step).
    void mainLoop();
    // One frame with the given dt (seconds): for tests and the fixed-step clock.
    void drawSceneWithDelta(float dt);
    // Frames use dt = the animation interval exactly instead of the clock.
    void setFixedStep(bool fixed) { m_bFixedStep = fixed; }
    bool isFixedStep() const { return m_bFixedStep; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    void setAnimationInterval(double interval);
    float getDeltaTime() const { return m_fDeltaTime; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    // Called after the frame is presented, before the pool drain (screenshots).
    void setAfterDrawHook(std::function<void()> hook) { m_afterDraw = std::move(hook); }
    // Called with the new interval whenever the animation interval changes (the run loop's pacing).
    void setAnimationIntervalListener(std::function<void(double)> listener) { m_intervalListener = std::move(listener); }

    // --- Pause and animation -------------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !m_bInvalid; }

    // Ends at the next frame: the running scene exits and is cleaned, the stack is cleared and
    // the caches purged. isEnded() then tells the run loop to return.
    void end();
    bool isEnded() const { return m_bEnded; }
    // For tests: tears everything down now and makes the director usable again.
    void resetForTesting();

    // Purges the font configurations, the unused textures and the file path cache (not frames
    // or animations). Modules add their own purge with addPurgeCachedDataHook.
    void purgeCachedData();
    static void addPurgeCachedDataHook(std::function<void()> hook);
    // Run at end(): the engine's and the game's caches' full purge. A module asks wherever it
    // first needs its cache; a hook under a key already given is not added again.
    static void addEndHook(const char* key, std::function<void()> hook);
    // Run each frame after the scheduler's update and just before the running scene is drawn:
    // work only the picture needs, left by the update until then. Keyed like the end hooks.
    static void addBeforeDrawHook(const char* key, std::function<void()> hook);

    CCScheduler* getScheduler() const { return m_pScheduler; }
    CCActionManager* getActionManager() const { return m_pActionManager; }
    CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    CCKeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }

    // For draw counting in tests (through the current renderer).
    unsigned int getNumberOfDraws() const;
    void resetNumberOfDraws();

private:
    CCDirector();
    ~CCDirector() override;
    void setNextScene();
    void purgeDirector();
    float calculateDeltaTime();

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    CCEGLView* m_pobOpenGLView = nullptr;
    Renderer* m_pRenderer = nullptr;

    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    CCArray* m_pobScenesStack = nullptr;
    bool m_bSendCleanupToScene = false;

    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    bool m_bPaused = false;
    bool m_bInvalid = false;  // animation stopped
    bool m_bPurgeDirectorInNextLoop = false;
    bool m_bEnded = false;
    bool m_bNextDeltaTimeZero = true;
    bool m_bFixedStep = false;
    float m_fDeltaTime = 0.f;
    unsigned int m_uTotalFrames = 0;
    std::chrono::steady_clock::time_point m_lastUpdate;

    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1.f;
    ccDirectorProjection m_eProjection = kCCDirectorProjection2D;
    ccColor4F m_clearColor{0.f, 0.f, 0.f, 1.f};

    bool m_bDisplayStats = false;
    std::unique_ptr<StatsDisplay> m_stats;

    std::function<void()> m_afterDraw;
    std::function<void(double)> m_intervalListener;
};

}  // namespace engine
