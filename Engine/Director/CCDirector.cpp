/*
 * Each mainLoop call advances the game by one frame or, after end(), tears it down. The scene
 * methods change the stack and note the next scene; the switch itself waits until the coming frame
 * has ticked the scheduler, so a scene is not replaced in the middle of an update. The running
 * scene is retained apart from the stack, which lets it live on until that switch. Pause, stop and
 * end are separate flags: paused frames are still drawn, stopped ones are not, and an ended
 * director stays ended until it is reset. Hooks registered by other modules run before drawing, at
 * the end, or on a cache purge.
 */
#include "Engine/Director/CCDirector.h"

#include "Engine/Actions/CCActionManager.h"
#include "Engine/Base/CCArray.h"
#include "Engine/Base/CCAutoreleasePool.h"
#include "Engine/Director/CCEGLView.h"
#include "Engine/Director/CCTransition.h"
#include "Engine/Director/StatsDisplay.h"
#include "Engine/Textures/CCTexture2D.h"
#include "Engine/Input/CCKeypadDispatcher.h"
#include "Engine/Input/CCTouchDispatcher.h"
#include "Engine/Nodes/CCScene.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scheduler/CCScheduler.h"

#include <string>

namespace engine {

namespace {
// Built on first use and not destroyed, so a hook can be added during static initialisation of
// another file and the list still exists at exit.
std::vector<std::function<void()>>& purgeHooks() {
    static auto* hooks = new std::vector<std::function<void()>>();
    return *hooks;
}
// Serves the before-draw hooks as well as the end hooks.
struct EndHook {
    std::string key;
    std::function<void()> run;
};

std::vector<EndHook>& endHooks() {
    static auto* hooks = new std::vector<EndHook>();
    return *hooks;
}

std::vector<EndHook>& beforeDrawHooks() {
    static auto* hooks = new std::vector<EndHook>();
    return *hooks;
}

// The first hook under a key stays and a later one is dropped, not swapped in. A running hook must
// not add a new key to its own list: push_back may move the elements under the loop that is
// calling it.
void addKeyedHook(std::vector<EndHook>& hooks, const char* key, std::function<void()> hook) {
    for (const EndHook& given : hooks)
        if (given.key == key) return;
    hooks.push_back({key, std::move(hook)});
}
}  // namespace

CCDirector* CCDirector::sharedDirector() {
    static CCDirector* director = new CCDirector();  // never destroyed at exit
    return director;
}

CCDirector::CCDirector() {
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // Actions advance as part of the scheduler's update, so whatever holds back that update also
    // holds back the actions.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_pobScenesStack = new CCArray();
    m_lastUpdate = std::chrono::steady_clock::now();
}

CCDirector::~CCDirector() = default;

// --- View and sizes ------------------------------------------------------------------------------

void CCDirector::setOpenGLView(CCEGLView* view) {
    // Null drops the director's own view; updateWinSize then fetches the shared one through
    // getOpenGLView.
    m_pobOpenGLView = view;
    if (view) CCEGLView::setSharedOpenGLView(view);
    updateWinSize();
}

CCEGLView* CCDirector::getOpenGLView() {
    if (!m_pobOpenGLView) m_pobOpenGLView = CCEGLView::sharedOpenGLView();
    return m_pobOpenGLView;
}

void CCDirector::updateWinSize() { m_obWinSizeInPoints = getOpenGLView()->getDesignResolutionSize(); }

// For example, 568 x 320 points at a scale factor of 2 are 1136 x 640 pixels.
CCSize CCDirector::getWinSizeInPixels() const { return m_obWinSizeInPoints * m_fContentScaleFactor; }

CCSize CCDirector::getVisibleSize() { return getOpenGLView()->getVisibleSize(); }

CCPoint CCDirector::getVisibleOrigin() { return getOpenGLView()->getVisibleOrigin(); }

// With a height of 320, y = 20 becomes 300. The flip is its own inverse, which is why convertToUI
// uses the same formula.
CCPoint CCDirector::convertToGL(const CCPoint& p) const { return CCPoint(p.x, m_obWinSizeInPoints.height - p.y); }

CCPoint CCDirector::convertToUI(const CCPoint& p) const { return CCPoint(p.x, m_obWinSizeInPoints.height - p.y); }

void CCDirector::setContentScaleFactor(float scale) {
    // Zero and negative scales are ignored and the old factor stays.
    if (scale > 0.f) m_fContentScaleFactor = scale;
}

// Asks for the current renderer instead of m_pRenderer, which is null after setRenderer(nullptr).
Renderer* CCDirector::getRenderer() const { return Renderer::current(); }

void CCDirector::setRenderer(Renderer* renderer) {
    m_pRenderer = renderer;
    Renderer::setCurrent(renderer);
}

unsigned int CCDirector::getNumberOfDraws() const { return Renderer::current()->numberOfDraws(); }

void CCDirector::resetNumberOfDraws() { Renderer::current()->resetNumberOfDraws(); }

// --- Scenes --------------------------------------------------------------------------------------

unsigned int CCDirector::getScenesStackCount() const { return m_pobScenesStack->count(); }

void CCDirector::runWithScene(CCScene* scene) {
    CCAssert(scene, "runWithScene: null scene");
    CCAssert(!m_pRunningScene, "runWithScene: a scene already runs; use replaceScene");
    if (!scene) return;
    pushScene(scene);
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene) {
    CCAssert(scene, "replaceScene: null scene");
    if (!scene) return;
    if (m_pobScenesStack->count() == 0) {
        // Nothing runs yet: behave as runWithScene.
        pushScene(scene);
        startAnimation();
        return;
    }
    // Only the top entry changes; scenes below it stay. The running scene survives losing its slot
    // because setNextScene retained it.
    m_pobScenesStack->replaceObjectAtIndex(m_pobScenesStack->count() - 1, scene);
    m_bSendCleanupToScene = true;
    m_pNextScene = scene;
}

void CCDirector::pushScene(CCScene* scene) {
    CCAssert(scene, "pushScene: null scene");
    if (!scene) return;
    // The covered scene stays on the stack and may return, so it exits without cleanup.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    m_pNextScene = scene;
}

void CCDirector::popScene() {
    CCAssert(m_pRunningScene, "popScene: no running scene");
    if (m_pobScenesStack->count() == 0) return;
    m_pobScenesStack->removeLastObject();
    // With the last scene popped there is nothing to switch to. The running scene goes on until
    // the next mainLoop call purges it.
    if (m_pobScenesStack->count() == 0) {
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
}

void CCDirector::popToRootScene() {
    while (m_pobScenesStack->count() > 1) m_pobScenesStack->removeLastObject();
    if (m_pobScenesStack->count() == 0) {
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->lastObject());
}

// A transition takes over part of the usual calls. From scene A to transition T, A is not exited
// here but T is entered; from T to scene B, T is exited but B is not entered here. Between two
// plain scenes both halves run.
void CCDirector::setNextScene() {
    const bool runningIsTransition = m_pRunningScene && m_pRunningScene->isTransition();
    const bool newIsTransition = m_pNextScene && m_pNextScene->isTransition();
    CCScene* next = m_pNextScene;
    // Cleared before the callbacks below, so that a switch requested inside onExit or onEnter is
    // kept for the next frame.
    m_pNextScene = nullptr;
    // Retained before the running scene is released, as both may be the same object or the old one
    // may hold the last other reference.
    next->retain();
    if (!newIsTransition && m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
    }
    if (m_pRunningScene) m_pRunningScene->release();
    m_pRunningScene = next;
    if (!runningIsTransition) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

// --- Frames --------------------------------------------------------------------------------------

void CCDirector::setAnimationInterval(double interval) {
    m_dAnimationInterval = interval;
    // Also reached from pause and resume, so the listener follows the slow paused rate too.
    if (m_intervalListener) m_intervalListener(interval);
}

float CCDirector::calculateDeltaTime() {
    auto now = std::chrono::steady_clock::now();
    float dt;
    // The zero step takes precedence over the fixed step. m_lastUpdate moves on in every branch,
    // so the frame after a zero step measures from that step and not from before it.
    if (m_bNextDeltaTimeZero) {
        dt = 0.f;
        m_bNextDeltaTimeZero = false;
    } else if (m_bFixedStep) {
        dt = static_cast<float>(m_dAnimationInterval);
    } else {
        dt = std::chrono::duration<float>(now - m_lastUpdate).count();
        if (dt < 0.f) dt = 0.f;
    }
    m_lastUpdate = now;
    return dt;
}

void CCDirector::mainLoop() {
    // Tested before m_bInvalid, so end() works even when the animation is stopped. The purge takes
    // the place of a frame: nothing is ticked or drawn in this call.
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_bInvalid || m_bEnded) return;
    drawSceneWithDelta(calculateDeltaTime());
}

void CCDirector::markStatsMoment(const std::string& name) {
    if (m_bDisplayStats && m_stats) m_stats->markMoment(name, StatsDisplay::ThreadCpuMilliseconds());
}

void CCDirector::setDisplayStats(bool display) {
    m_bDisplayStats = display;
    // Kept when the display is turned off, so its summary can still be read and later frames add
    // to the same record.
    if (display && !m_stats) m_stats = std::make_unique<StatsDisplay>();
}

void CCDirector::drawSceneWithDelta(float dt) {
    FrameRecord record;
    double cpuStart = 0, processStart = 0, wallStart = 0;
    if (m_bDisplayStats) {
        cpuStart = StatsDisplay::ThreadCpuMilliseconds();
        processStart = StatsDisplay::ProcessCpuMilliseconds();
        wallStart = StatsDisplay::WallMilliseconds();
    }
    m_fDeltaTime = dt;
    // Paused frames skip the tick but do everything after it, including scene switches and the
    // before-draw hooks.
    if (!m_bPaused) m_pScheduler->update(dt);

    Renderer* renderer = Renderer::current();
    CCEGLView* view = getOpenGLView();
    renderer->setProjection(m_obWinSizeInPoints, view->getViewPortRect());
    renderer->beginFrame(m_clearColor);
    // Comes after the tick, so a switch asked for during the update shows in this same frame, and
    // the new scene is drawn once before its first tick.
    if (m_pNextScene) setNextScene();
    for (auto& hook : beforeDrawHooks()) hook.run();
    if (m_pRunningScene) m_pRunningScene->visit();
    if (m_bDisplayStats) {
        // The scene's own figures, drawn as without the display, which adds its quads after; it
        // shows the last frame's.
        renderer->endScene();
        record.render = renderer->frameStats();
        // Letters 15 pixels tall, whatever the scale.
        float pixel = view->getScaleX() > 0 ? 1 / view->getScaleX() : 1;
        // At a view scale of 2, pixel is 0.5, so the height passed is 7.5 points, or 15 pixels on
        // screen.
        m_stats->draw(*renderer, view->getVisibleOrigin(), 15 * pixel);
    }
    renderer->endFrame();
    view->swapBuffers();
    // Part of this frame's work, after its picture is out.
    CCTexture2D::runDeferredUpload();
    if (m_bDisplayStats) {
        // The times span the tick, the drawing, the buffer swap and the deferred upload; the
        // after-draw hook and the pool drain are left out.
        record.cpuMilliseconds = StatsDisplay::ThreadCpuMilliseconds() - cpuStart;
        record.processMilliseconds = StatsDisplay::ProcessCpuMilliseconds() - processStart;
        record.wallMilliseconds = StatsDisplay::WallMilliseconds() - wallStart;
        m_stats->record(record);
    }
    // Counted before the hook, which therefore reads 1 from getTotalFrames during the first frame.
    ++m_uTotalFrames;
    if (m_afterDraw) m_afterDraw();
    // Drained last, so objects autoreleased during the frame stay valid through the after-draw
    // hook.
    CCPoolManager::sharedPoolManager()->pop();
}

// --- Pause and animation -------------------------------------------------------------------------

void CCDirector::pause() {
    // A second pause would otherwise save the slow 0.25 s interval as the one to restore.
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    // Keep drawing, slowly, while paused.
    setAnimationInterval(1.0 / 4.0);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    // Overrides any interval that was set during the pause.
    setAnimationInterval(m_dOldAnimationInterval);
    m_bPaused = false;
    // The time since the last paused frame, about a quarter of a second, must not reach the game
    // as one step.
    m_bNextDeltaTimeZero = true;
}

void CCDirector::stopAnimation() { m_bInvalid = true; }

// Lifts a stop but not an end: m_bEnded stays set.
void CCDirector::startAnimation() {
    m_bInvalid = false;
    m_bNextDeltaTimeZero = true;
    m_lastUpdate = std::chrono::steady_clock::now();
}

// Only a flag, so a scene can call this from its own callbacks without being destroyed while they
// run.
void CCDirector::end() { m_bPurgeDirectorInNextLoop = true; }

// Timers and touch delegates go first, so they no longer reach the scene while it is taken down.
// The end hooks come after the scenes and actions have been let go, when these no longer hold on
// to cached resources. The final drain frees what was autoreleased on the way.
void CCDirector::purgeDirector() {
    m_pScheduler->unscheduleAll();
    m_pTouchDispatcher->removeAllDelegates();
    if (m_pRunningScene) {
        m_pRunningScene->onExitTransitionDidStart();
        m_pRunningScene->onExit();
        m_pRunningScene->cleanup();
        m_pRunningScene->release();
    }
    m_pRunningScene = nullptr;
    // A plain pointer, not retained until setNextScene, so it is dropped before the stack gives up
    // its scenes. A scene still waiting here gets no exit calls, as it was not entered.
    m_pNextScene = nullptr;
    m_pobScenesStack->removeAllObjects();
    // Actions still running on nodes outside the running scene hold their targets.
    m_pActionManager->removeAllActions();
    stopAnimation();
    for (auto& hook : endHooks()) hook.run();
    m_bEnded = true;
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::resetForTesting() {
    purgeDirector();
    m_pActionManager->removeAllActions();
    m_pScheduler->unscheduleAll();
    m_pScheduler->setTimeScale(1.f);
    m_pScheduler->update(0.f);  // applies deferred removals
    // The flags are reset after purgeDirector, which itself sets m_bEnded and m_bInvalid.
    m_bEnded = false;
    m_bPurgeDirectorInNextLoop = false;
    m_bPaused = false;
    m_bInvalid = false;
    m_bNextDeltaTimeZero = true;
    m_bSendCleanupToScene = false;
    // Assigned directly, so the interval listener is not called. The view, the content scale, the
    // fixed-step setting and the registered hooks also stay as they were.
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / 60;
    m_clearColor = ccColor4F{0.f, 0.f, 0.f, 1.f};
    m_pTouchDispatcher->setDispatchEvents(true);
    m_uTotalFrames = 0;
    m_bDisplayStats = false;
    m_stats.reset();
    CCPoolManager::sharedPoolManager()->pop();
}

void CCDirector::purgeCachedData() {
    for (auto& hook : purgeHooks()) hook();
}

// These hooks have no key: adding one twice makes it run twice per purge.
void CCDirector::addPurgeCachedDataHook(std::function<void()> hook) { purgeHooks().push_back(std::move(hook)); }

void CCDirector::addEndHook(const char* key, std::function<void()> hook) { addKeyedHook(endHooks(), key, std::move(hook)); }

void CCDirector::addBeforeDrawHook(const char* key, std::function<void()> hook) {
    addKeyedHook(beforeDrawHooks(), key, std::move(hook));
}

void CCDirector::popSceneWithTransition(float duration) {
    // Without a scene below there is nothing to fade to, so this becomes a plain popScene, which
    // ends the director.
    if (m_pobScenesStack->count() <= 1) {
        popScene();
        return;
    }
    // The popped scene stays running until the switch; the transition takes it as its out-scene.
    m_pobScenesStack->removeLastObject();
    auto* below = static_cast<CCScene*>(m_pobScenesStack->lastObject());
    CCTransitionFade* transition = CCTransitionFade::create(duration, below);
    if (!transition) return;
    // The transition takes the slot of the scene it leads to: a stack of A, B becomes A, then T,
    // with A handed to T beforehand.
    m_pobScenesStack->replaceObjectAtIndex(m_pobScenesStack->count() - 1, transition);
    m_bSendCleanupToScene = true;
    m_pNextScene = transition;
}

}  // namespace engine
