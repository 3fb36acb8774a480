#include "Engine/Desktop/CCApplication.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "Engine/Audio/SimpleAudioEngine.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Director/CCEGLView.h"
#include "Engine/Director/StatsDisplay.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/Input/CCKeypadDispatcher.h"
#include "Engine/Network/CCHttpClient.h"
#include "Engine/Render/GLContext.h"
#include "Engine/Render/GLRenderer.h"
#include "Engine/Textures/Image.h"

namespace engine {
namespace {

CCApplication* g_application = nullptr;
CCApplicationLifecycle* g_listener = nullptr;
std::atomic<bool> g_signalled{false};
std::atomic<bool> g_framesRunning{false};

// While frames run, SIGINT or SIGTERM quits as closing the window does (the game goes to the
// background first and saves). Before the frames start, or at a second signal (a frame that does
// not end), it ends the process at once, as with no handler: every save is written aside and
// renamed into place, so what was saved stays whole.
void OnSignal(int signal) {
    if (g_framesRunning && !g_signalled.exchange(true)) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The window and its renderer live until the process ends: tearing down the GL driver at exit
// gains nothing and would hide its allocations from leak reports.
GLContext* g_context = nullptr;
GLRenderer* g_renderer = nullptr;
CCEGLView* g_view = nullptr;

// Shown by the window manager beside the title; a missing icon is said once and the game runs on.
void SetWindowIcon(SDL_Window* window, const std::string& path) {
    Image icon;
    std::string error;
    if (!LoadWindowIcon(path, icon, &error)) {
        std::fprintf(stderr, "quillmoor: no window icon: %s\n", error.c_str());
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // the window keeps its own copy
    SDL_FreeSurface(surface);
}

}  // namespace

bool LoadWindowIcon(const std::string& path, Image& icon, std::string* error) {
    if (!LoadImageFile(path, icon, error)) return false;
    if (icon.premultiplied) {
        for (size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
            const unsigned a = icon.rgba[i + 3];
            for (size_t c = 0; c < 3; ++c)
                icon.rgba[i + c] = a == 0 ? 0 : uint8_t(std::min(255u, (icon.rgba[i + c] * 255u + a / 2) / a));
        }
        icon.premultiplied = false;
    }
    return true;
}

// The view of the desktop window: it presents the frame, and reads it back first when a
// screenshot is due.
class CCApplication::View : public CCEGLView {
public:
    explicit View(GLContext* context) : m_context(context) {}
    void setContext(GLContext* context) { m_context = context; }
    bool isOpenGLReady() override { return m_context != nullptr; }
    void swapBuffers() override {
        if (!m_context) return;
        if (!m_capturePath.empty()) {
            std::vector<uint8_t> rgba;
            m_context->readPixels(rgba);
            // The window shows the colours alone: the frame's alpha is only what blending left
            // there, and kept it would make the picture partly transparent.
            for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
            // Checked again as it is written: only a regular file (or nothing) is replaced.
            std::string error = WhyNotReplaceable(m_capturePath);
            m_captured = error.empty() &&
                         SavePng(m_capturePath, rgba.data(), m_context->width(), m_context->height(), true, &error);
            if (!m_captured) m_captureError = error;
            m_capturePath.clear();
        }
        m_context->swapBuffers();
    }
    void captureNextFrame(const std::string& path) {
        m_capturePath = path;
        m_captured = false;
        m_captureError.clear();
    }
    // The view lives for the process: each run starts with no capture of its own.
    void clearCapture() {
        m_capturePath.clear();
        m_captured = false;
        m_captureError.clear();
    }
    bool captured() const { return m_captured; }
    const std::string& captureError() const { return m_captureError; }

private:
    GLContext* m_context;
    std::string m_capturePath;
    bool m_captured = false;
    std::string m_captureError;
};

CCApplication::CCApplication() { g_application = this; }

CCApplication::~CCApplication() {
    if (g_application == this) g_application = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return g_application; }

void CCApplication::setAnimationInterval(double interval) {
    CCDirector::sharedDirector()->setAnimationInterval(interval);
}

void CCApplication::setLifecycleListener(CCApplicationLifecycle* listener) { g_listener = listener; }

CCApplicationLifecycle* CCApplication::lifecycleListener() { return g_listener; }

int CCApplication::fail(int code, const std::string& message) {
    m_lastError = message;
    std::fprintf(stderr, "quillmoor: %s\n", message.c_str());
    return code;
}

// --- Lifecycle ---------------------------------------------------------------------------------

void CCApplication::resignActive() {
    if (!m_active) return;
    m_active = false;
    CCDirector::sharedDirector()->getOpenGLView()->cancelAllTouches();
    if (g_listener) g_listener->applicationWillResignActive();
}

void CCApplication::becomeActive() {
    if (m_active || m_background || m_terminated) return;
    m_active = true;
    if (g_listener) g_listener->applicationDidBecomeActive();
}

void CCApplication::enterBackground() {
    if (m_background) return;
    resignActive();
    m_background = true;
    SimpleAudioEngine::sharedEngine()->suspendOutput();
    if (g_listener) g_listener->applicationDidEnterBackground();
}

void CCApplication::enterForeground() {
    if (!m_background || m_terminated) return;
    m_background = false;
    SimpleAudioEngine::sharedEngine()->resumeOutput();
    if (g_listener) g_listener->applicationWillEnterForeground();
}

void CCApplication::terminate() {
    if (m_terminated) return;
    resignActive();
    enterBackground();
    m_terminated = true;
    if (g_listener) g_listener->applicationWillTerminate();
}

void CCApplication::requestQuit() { m_quit = true; }

bool CCApplication::captureNextFrame(const std::string& path) {
    if (g_view == nullptr || m_options.nullRenderer || CCDirector::sharedDirector()->getOpenGLView() != g_view) return false;
    static_cast<View*>(g_view)->captureNextFrame(path);
    return true;
}

bool CCApplication::handleInputEvent(const InputEvent& event) {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    int id = event.finger;
    float x = event.x, y = event.y;
    switch (event.kind) {
        case InputEvent::TouchDown: view->handleTouchesBegin(1, &id, &x, &y); break;
        case InputEvent::TouchMove: view->handleTouchesMove(1, &id, &x, &y); break;
        case InputEvent::TouchUp: view->handleTouchesEnd(1, &id, &x, &y); break;
        case InputEvent::TouchCancel: view->handleTouchesCancel(1, &id, &x, &y); break;
        case InputEvent::Back:
            CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
            break;
        case InputEvent::FocusLost:
            m_hasFocus = false;
            resignActive();
            break;
        case InputEvent::FocusGained:
            m_hasFocus = true;
            becomeActive();
            break;
        case InputEvent::Minimized: enterBackground(); break;
        case InputEvent::Restored:
            enterForeground();
            if (m_hasFocus) becomeActive();
            break;
        case InputEvent::Quit: requestQuit(); return false;
    }
    return true;
}

// --- The run loop ------------------------------------------------------------------------------

int CCApplication::run() {
    const DesktopRunOptions& o = m_options;
    CCDirector* director = CCDirector::sharedDirector();
    if (!o.screenshot.empty() && o.frames < 0) return fail(2, "--screenshot needs --frames N (the frame to capture)");
    if (!o.screenshot.empty() && o.nullRenderer) return fail(2, "screenshots need the GL renderer");
    if (!o.screenshot.empty()) {
        if (std::string why = WhyNotReplaceable(o.screenshot); !why.empty())
            return fail(2, "cannot write the screenshot there: " + why);
    }

    std::vector<ScriptedInput> script;
    if (!o.inputScript.empty()) {
        std::string text, error;
        if (!ReadWholeFile(o.inputScript, text)) return fail(2, "cannot read the input script " + o.inputScript);
        if (!ParseInputScript(text, script, error)) return fail(2, o.inputScript + ": " + error);
    }
    if (o.headless) SimpleAudioEngine::useSilentBackend();

    float frameWidth = float(o.windowWidth), frameHeight = float(o.windowHeight);
    if (!o.nullRenderer) {
        if (!g_context) {
            GLContextOptions gl;
            gl.width = o.windowWidth;
            gl.height = o.windowHeight;
            gl.headless = o.headless;
            gl.title = o.title;
            std::string error;
            g_context = GLContext::Create(gl, &error).release();
            if (!g_context) return fail(1, error);
            if (!o.iconFile.empty() && !g_context->isOffscreen()) SetWindowIcon(g_context->window(), o.iconFile);
            g_renderer = new GLRenderer();
            if (!g_renderer->init(&error)) return fail(1, "cannot start the GL renderer: " + error);
        } else {
            // The window is kept for the process: a later run that asks for another size gets it.
            std::string error;
            if (!g_context->resize(o.windowWidth, o.windowHeight, &error)) return fail(1, error);
            g_renderer->setFrameSize(g_context->width(), g_context->height());
        }
        frameWidth = float(g_context->width());
        frameHeight = float(g_context->height());
        director->setRenderer(g_renderer);
    }
    if (!g_view) g_view = new View(nullptr);  // kept for the process, as the engine's views are
    auto* view = static_cast<View*>(g_view);
    view->setContext(o.nullRenderer ? nullptr : g_context);
    view->clearCapture();
    view->setFrameSize(frameWidth, frameHeight);
    director->setOpenGLView(view);
    director->setFixedStep(o.headless || o.fixedStep);
    director->setDisplayStats(o.stats);

    g_signalled = false;
    auto oldInt = std::signal(SIGINT, OnSignal);
    auto oldTerm = std::signal(SIGTERM, OnSignal);

    m_quit = false;
    m_terminated = false;
    m_active = true;
    m_background = false;
    m_hasFocus = true;
    int exitCode = 0;
    if (applicationDidFinishLaunching()) {
        SdlInputTranslator translator;
        translator.setWindowSize(int(frameWidth), int(frameHeight));
        std::vector<InputEvent> events;
        size_t nextScripted = 0;
        int frame = 0;
        auto next = std::chrono::steady_clock::now();
        g_framesRunning = true;
        while (!m_quit && !director->isEnded()) {
            // Step 0: platform and scripted events, before the frame.
            events.clear();
            if (g_context) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) translator.translate(e, events);
            }
            while (nextScripted < script.size() && script[nextScripted].frame <= frame + 1)
                events.push_back(script[nextScripted++].event);
            if (g_signalled) events.push_back(InputEvent{InputEvent::Quit, 0, 0, 0});
            for (const auto& e : events) {
                if (!handleInputEvent(e)) break;
            }
            if (m_quit) break;

            bool last = o.frames >= 0 && frame + 1 >= o.frames;
            // A script that quits before the last frame: the screenshot is of the last frame drawn.
            bool quitsNext = false;
            for (size_t i = nextScripted; i < script.size() && script[i].frame <= frame + 2; ++i)
                quitsNext = quitsNext || script[i].event.kind == InputEvent::Quit;
            if ((last || quitsNext) && !o.screenshot.empty()) view->captureNextFrame(o.screenshot);
            director->mainLoop();
            ++frame;
            SimpleAudioEngine::sharedEngine()->update(director->isAnimating() ? director->getDeltaTime() : 0.f);
            if (last) break;

            if (!director->isFixedStep()) {
                // The next frame starts at the next multiple of the interval; after a stall the
                // clock re-bases instead of racing to catch up.
                auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(director->getAnimationInterval()));
                next += interval;
                auto now = std::chrono::steady_clock::now();
                if (now > next + interval) next = now;
                std::this_thread::sleep_until(next);
            }
        }
        g_framesRunning = false;
        if (!o.screenshot.empty() && !view->captured()) {
            exitCode = fail(1, view->captureError().empty() ? "no frame was drawn for the screenshot"
                                                            : "cannot write the screenshot: " + view->captureError());
        }
    }
    if (o.stats && director->statsDisplay()) {
        // Written out before the shutdown, so that what the shutdown does shows after them.
        std::fflush(stdout);
        std::string summary = director->statsDisplay()->summary();
        if (!summary.empty()) std::printf("%s\n", summary.c_str());
        std::printf("%s", director->statsDisplay()->momentLines().c_str());
        std::fflush(stdout);
    }
    terminate();
    CCHttpClient::destroyInstance();
    if (!director->isEnded()) {
        director->end();
        director->mainLoop();  // runs the end: the scene exits, the caches are purged
    }
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return exitCode;
}

}  // namespace engine
