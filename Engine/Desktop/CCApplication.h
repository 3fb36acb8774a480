#pragma once
// The application: the game's AppDelegate derives from it. run() opens the window (or the
// offscreen context), calls applicationDidFinishLaunching and, when that succeeds, runs the frame
// loop: platform events, one director frame, pacing at the animation interval. Window focus,
// minimise and close reach the lifecycle listener; the engine never calls the delegate's own
// background/foreground methods.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Desktop/DesktopInput.h"
#include "Engine/Textures/Image.h"

namespace engine {

enum TargetPlatform { kTargetWindows, kTargetLinux, kTargetMacOS, kTargetAndroid, kTargetIphone, kTargetIpad };
enum ccLanguageType {
    kLanguageEnglish = 0, kLanguageChinese, kLanguageFrench, kLanguageItalian, kLanguageGerman, kLanguageSpanish,
    kLanguageRussian, kLanguageKorean, kLanguageJapanese, kLanguageHungarian, kLanguagePortuguese, kLanguageArabic
};

// The phone's application-state callbacks, as the desktop produces them.
class CCApplicationLifecycle {
public:
    virtual ~CCApplicationLifecycle() = default;
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}
};

struct DesktopRunOptions {
    bool headless = false;        // offscreen context, fixed step, silent audio
    bool fixedStep = false;       // dt = the animation interval exactly (also in a window)
    bool nullRenderer = false;    // no GL at all (logic runs); screenshots are then unavailable
    int frames = -1;              // return after this many frames (-1: until closed)
    std::string screenshot;       // PNG of the last frame
    int windowWidth = 1136;       // pixels
    int windowHeight = 640;
    std::string inputScript;      // timed events (see ParseInputScript)
    bool stats = false;           // the director's stats display, and its summary printed at exit
    std::string title = "Quillmoor";
    std::string iconFile;         // PNG shown as the window's icon (none when empty)
};

// The pixels of a window icon: straight (not premultiplied) RGBA rows, top row first, as window
// managers take them. False with a reason when the file cannot be read as a picture.
bool LoadWindowIcon(const std::string& path, Image& icon, std::string* error);

class CCApplication {
public:
    CCApplication();
    virtual ~CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;

    static CCApplication* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Runs the application; returns the process exit code (0 also when launching declines).
    int run();
    void setRunOptions(const DesktopRunOptions& options) { m_options = options; }
    const DesktopRunOptions& runOptions() const { return m_options; }

    void setAnimationInterval(double interval);
    ccLanguageType getCurrentLanguage() { return kLanguageEnglish; }
    TargetPlatform getTargetPlatform() { return kTargetLinux; }

    static void setLifecycleListener(CCApplicationLifecycle* listener);
    static CCApplicationLifecycle* lifecycleListener();

    // Applies one platform event as the run loop does (touches to the view, back to the keypad
    // dispatcher, window events to the lifecycle). Returns false for a request to quit.
    bool handleInputEvent(const InputEvent& event);
    // Lifecycle state, for tests.
    bool isActive() const { return m_active; }
    bool isInBackground() const { return m_background; }
    // Ends the run as a window close does (resign, background, terminate) and stops the loop.
    void requestQuit();
    // Writes the next frame drawn to a PNG file (a GL run only; false without a GL view).
    bool captureNextFrame(const std::string& path);

    // The last error run() reported (also printed).
    const std::string& lastError() const { return m_lastError; }

private:
    class View;
    void resignActive();
    void becomeActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    int fail(int code, const std::string& message);

    DesktopRunOptions m_options;
    bool m_active = true;
    bool m_background = false;
    bool m_hasFocus = true;
    bool m_quit = false;
    bool m_terminated = false;
    std::string m_lastError;
};

}  // namespace engine
