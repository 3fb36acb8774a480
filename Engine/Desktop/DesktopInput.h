#pragma once
// Desktop input as the engine sees it: the mouse is finger 0 (the right button held with the left
// adds finger 1), touch screens give real fingers, Escape / Backspace / AC Back are the back key,
// and window focus, minimise and close become lifecycle events. Scripted runs (--input) produce
// the same events from a text file.
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

struct InputEvent {
    enum Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Back,
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Quit,
    };
    Kind kind = Back;
    int finger = 0;    // platform finger id (mouse: 0 and 1)
    float x = 0;       // frame pixels, y down
    float y = 0;
    bool operator==(const InputEvent& o) const {
        return kind == o.kind && finger == o.finger && x == o.x && y == o.y;
    }
};

// Turns SDL events into input events, keeping the mouse-button state in between.
class SdlInputTranslator {
public:
    // Window size in pixels (for touch-screen coordinates, which SDL gives normalised).
    void setWindowSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    // Appends the events that `event` means (often none).
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    bool isLeftDown() const { return m_leftDown; }

private:
    int fingerSlot(long long touchId, long long fingerId, bool create);
    bool m_leftDown = false;
    bool m_rightDown = false;
    int m_width = 1136;
    int m_height = 640;
    struct Finger {
        long long touchId;
        long long fingerId;
        int id;
    };
    std::vector<Finger> m_fingers;
    int m_nextFingerId = 100;  // touch-screen fingers never collide with the mouse's 0 and 1
};

// A timed input script: lines of "FRAME EVENT [FINGER X Y]" with EVENT one of down, move, up,
// cancel (finger and frame pixels, y down), back, focus-lost, focus-gained, minimize, restore,
// quit. '#' starts a comment. Frames count from 1 (the first frame drawn).
struct ScriptedInput {
    int frame;
    InputEvent event;
};

// Parses a script. Returns false with "line N: reason" in `error` for a bad line.
bool ParseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error);

}  // namespace engine
