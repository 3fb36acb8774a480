/*
 * Live SDL events and the lines of a text script both end up as InputEvent values, so whatever
 * consumes them need not know the source. The live path takes one SDL event at a time and depends
 * on what came before: the held mouse buttons and the list of touching fingers decide whether an
 * event yields nothing, one or two results. The script path keeps no state between calls and stops
 * at the first bad line. Events must reach the translator in the order SDL delivers them, because
 * a release or a move counts only after its press.
 */
#include "Engine/Desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

namespace engine {

// Ids start at 100 and are not reused: a finger that lifts and touches again goes from 100 to 101.
// A pair already in the list gets its old id back even when create is set; an unknown pair without
// create gives -1.
int SdlInputTranslator::fingerSlot(long long touchId, long long fingerId, bool create) {
    for (const auto& f : m_fingers) {
        if (f.touchId == touchId && f.fingerId == fingerId) return f.id;
    }
    if (!create) return -1;
    int id = m_nextFingerId++;
    m_fingers.push_back(Finger{touchId, fingerId, id});
    return id;
}

// Appends to out without clearing it, so one vector can gather several SDL events.
void SdlInputTranslator::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    auto push = [&](InputEvent::Kind kind, int finger = 0, float x = 0, float y = 0) {
        InputEvent ev;
        ev.kind = kind;
        ev.finger = finger;
        ev.x = x;
        ev.y = y;
        out.push_back(ev);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
            // A second left press while the button is held is dropped, which keeps one TouchDown
            // for each TouchUp of finger 0.
            if (e.button.button == SDL_BUTTON_LEFT && !m_leftDown) {
                m_leftDown = true;
                SDL_CaptureMouse(SDL_TRUE);  // moves outside the window go on
                // Finger 1 can start only while finger 0 is down. A right press made before the
                // left one yields nothing and is not picked up later.
                push(InputEvent::TouchDown, 0, float(e.button.x), float(e.button.y));
            } else if (e.button.button == SDL_BUTTON_RIGHT && m_leftDown && !m_rightDown) {
                m_rightDown = true;
                push(InputEvent::TouchDown, 1, float(e.button.x), float(e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && m_leftDown) {
                // Finger 1 lifts first, at the same position, so that it does not outlive finger
                // 0. The right button's own release then finds m_rightDown false and adds no
                // second TouchUp.
                if (m_rightDown) {
                    m_rightDown = false;
                    push(InputEvent::TouchUp, 1, float(e.button.x), float(e.button.y));
                }
                m_leftDown = false;
                SDL_CaptureMouse(SDL_FALSE);
                push(InputEvent::TouchUp, 0, float(e.button.x), float(e.button.y));
            } else if (e.button.button == SDL_BUTTON_RIGHT && m_rightDown) {
                m_rightDown = false;
                push(InputEvent::TouchUp, 1, float(e.button.x), float(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts as finger 0 alone, and only during a drag; finger 1 stays where it was
            // pressed until it lifts.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_leftDown) break;
            push(InputEvent::TouchMove, 0, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_FINGERDOWN: {
            int id = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId, true);
            // Normalised coordinates become pixels: in a 1136 x 640 window, (0.5, 0.25) gives
            // (568, 160). The size from setWindowSize must therefore match the window.
            push(InputEvent::TouchDown, id, e.tfinger.x * float(m_width), e.tfinger.y * float(m_height));
            break;
        }
        case SDL_FINGERMOTION: {
            int id = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (id >= 0) push(InputEvent::TouchMove, id, e.tfinger.x * float(m_width), e.tfinger.y * float(m_height));
            break;
        }
        case SDL_FINGERUP: {
            int id = fingerSlot(e.tfinger.touchId, e.tfinger.fingerId, false);
            if (id < 0) break;
            push(InputEvent::TouchUp, id, e.tfinger.x * float(m_width), e.tfinger.y * float(m_height));
            // Forgotten only after its TouchUp is queued, since the id comes from this entry.
            m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) { return f.id == id; }),
                            m_fingers.end());
            break;
        }
        case SDL_KEYDOWN:
            // Holding the key down gives a single Back.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                push(InputEvent::Back);
            }
            break;
        case SDL_WINDOWEVENT:
            // No window state is kept here: a minimise followed by a hide gives two Minimized
            // events, and closing the last window can give Quit twice, as SDL then sends SDL_QUIT
            // as well.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: push(InputEvent::FocusLost); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: push(InputEvent::FocusGained); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: push(InputEvent::Minimized); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: push(InputEvent::Restored); break;
                case SDL_WINDOWEVENT_CLOSE: push(InputEvent::Quit); break;
                default: break;
            }
            break;
        case SDL_QUIT: push(InputEvent::Quit); break;
        default: break;
    }
}

namespace {

// A word of the script as an error message shows it: a long one only by its start, so that one
// bad token cannot flood the terminal.
std::string Quoted(const std::string& word) {
    // Counts bytes: a 40-byte word is shown whole, a 41-byte one as its first 40 and its length.
    constexpr size_t kShown = 40;
    if (word.size() <= kShown) return "'" + word + "'";
    return "'" + word.substr(0, kShown) + "...' (" + std::to_string(word.size()) + " characters)";
}

}  // namespace

// Clears out first and fills it line by line, so after a failure it holds the events before the
// bad line. On success error is left untouched.
bool ParseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error) {
    struct Name {
        const char* word;
        InputEvent::Kind kind;
        bool touch;
    };
    static const Name kNames[] = {
        {"down", InputEvent::TouchDown, true},       {"move", InputEvent::TouchMove, true},
        {"up", InputEvent::TouchUp, true},           {"cancel", InputEvent::TouchCancel, true},
        {"back", InputEvent::Back, false},           {"focus-lost", InputEvent::FocusLost, false},
        {"focus-gained", InputEvent::FocusGained, false}, {"minimize", InputEvent::Minimized, false},
        {"restore", InputEvent::Restored, false},    {"quit", InputEvent::Quit, false},
    };
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines count too, so the number matches a text editor's.
    int number = 0;
    out.clear();
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string frameText, word;
        if (!(words >> frameText)) continue;  // blank line
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        int frame = 0;
        try {
            size_t used = 0;
            // stoi stops at the first character that is no digit: "12x" gives 12 with used = 2
            // against a size of 3, and is refused. Text without digits, or beyond the range of
            // int, throws instead.
            frame = std::stoi(frameText, &used);
            if (used != frameText.size()) return fail("the frame number " + Quoted(frameText) + " is not a number");
        } catch (...) {
            return fail("the frame number " + Quoted(frameText) + " is not a number");
        }
        if (frame < 1) return fail("frames count from 1");
        if (!(words >> word)) return fail("an event must follow the frame number");
        const Name* name = nullptr;
        for (const auto& n : kNames) {
            if (word == n.word) name = &n;
        }
        if (!name) return fail("unknown event " + Quoted(word));
        ScriptedInput item{frame, {}};
        item.event.kind = name->kind;
        if (name->touch) {
            if (!(words >> item.event.finger >> item.event.x >> item.event.y))
                return fail(Quoted(word) + " needs a finger id and a position: FINGER X Y");
            if (item.event.finger < 0) return fail("finger ids are not negative");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected " + Quoted(extra));
        // Equal frames are allowed and keep their file order: 10, 10, 12 passes, 10, 9 fails. The
        // result is thus sorted by frame.
        if (!out.empty() && frame < out.back().frame) return fail("frames must not go backwards");
        out.push_back(item);
    }
    return true;
}

}  // namespace engine
