/*
 * Checks the two sources of game input: SDL events turned into engine events, and text scripts
 * parsed into events with frame numbers. Small builders make the SDL events and the expected
 * results, which are then compared whole or by field. The translator remembers held buttons and
 * fingers between calls, so events must be fed in the order a user would cause them.
 */
#include "Engine/Desktop/DesktopInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::InputEvent;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    // SDL marks mouse events that it makes up from touches with SDL_TOUCH_MOUSEID here; 0 makes
    // this one come from a real mouse.
    e.button.which = 0;
    return e;
}

// The button state in the event stays 0, so a translator that yields a move for it must have
// remembered the earlier press.
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

InputEvent Ev(InputEvent::Kind kind, int finger = 0, float x = 0, float y = 0) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

TEST(DesktopInput, MouseIsOneFingerAndKeysAndWindowEventsMap) {
    // One translator serves all the cases, so their order matters. The right button is a second
    // finger only while the left is held, and releasing the left lifts finger 1 before finger 0.
    // The right release that follows then has nothing left to end.
    engine::SdlInputTranslator t;
    struct Case {
        SDL_Event event;
        std::vector<InputEvent> expected;
    } cases[] = {
        {Motion(5, 5), {}},  // moving without a button is no touch
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), {}},  // right alone is nothing
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1), {}},
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), {Ev(InputEvent::TouchDown, 0, 10, 20)}},
        {Motion(15, 25), {Ev(InputEvent::TouchMove, 0, 15, 25)}},
        {Motion(-40, 900), {Ev(InputEvent::TouchMove, 0, -40, 900)}},  // outside the window: goes on
        {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 30), {Ev(InputEvent::TouchDown, 1, 30, 30)}},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 31),
         {Ev(InputEvent::TouchUp, 1, 31, 31), Ev(InputEvent::TouchUp, 0, 31, 31)}},
        {Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 31, 31), {}},
        {Key(SDL_SCANCODE_ESCAPE), {Ev(InputEvent::Back)}},
        {Key(SDL_SCANCODE_BACKSPACE), {Ev(InputEvent::Back)}},
        {Key(SDL_SCANCODE_AC_BACK), {Ev(InputEvent::Back)}},
        {Key(SDL_SCANCODE_ESCAPE, true), {}},  // key repeats are ignored
        {Key(SDL_SCANCODE_A), {}},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), {Ev(InputEvent::FocusLost)}},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), {Ev(InputEvent::FocusGained)}},
        {Window(SDL_WINDOWEVENT_MINIMIZED), {Ev(InputEvent::Minimized)}},
        {Window(SDL_WINDOWEVENT_RESTORED), {Ev(InputEvent::Restored)}},
        {Window(SDL_WINDOWEVENT_CLOSE), {Ev(InputEvent::Quit)}},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::vector<InputEvent> out;
        t.translate(c.event, out);
        EXPECT_EQ(out, c.expected) << "case " << i;
        ++i;
    }
}

TEST(DesktopInput, TouchScreenFingersGetTheirOwnIds) {
    engine::SdlInputTranslator t;
    // SDL gives finger positions as fractions of the window, so the size is needed to get pixels:
    // 0.5 * 200 = 100 and 0.25 * 100 = 25.
    t.setWindowSize(200, 100);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    std::vector<InputEvent> out;
    t.translate(e, out);
    e.tfinger.fingerId = 8;
    t.translate(e, out);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 7;
    t.translate(e, out);
    // The three calls share one vector, so translate() has to append to it. The release of SDL
    // finger 7 must carry the id its press was given, even though finger 8 came down in between.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, InputEvent::TouchDown);
    EXPECT_FLOAT_EQ(out[0].x, 100);
    EXPECT_FLOAT_EQ(out[0].y, 25);
    EXPECT_NE(out[0].finger, out[1].finger);
    EXPECT_GT(out[0].finger, 1) << "never the mouse's fingers";
    EXPECT_EQ(out[2].kind, InputEvent::TouchUp);
    EXPECT_EQ(out[2].finger, out[0].finger);
}

TEST(DesktopInput, ScriptsParseAndBadLinesSayWhere) {
    std::vector<engine::ScriptedInput> items;
    std::string error;
    ASSERT_TRUE(engine::ParseInputScript("# a tap, then back\n"
                                         "3 down 0 100 200\n"
                                         "3 up 0 100.5 200\n\n"
                                         "9 back   # comment\n"
                                         "12 focus-lost\n"
                                         "20 quit\n",
                                         items, error))
        << error;
    // Seven lines give five items, as the comment line and the blank one are skipped. Two items
    // may share a frame.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].frame, 3);
    EXPECT_EQ(items[0].event, Ev(InputEvent::TouchDown, 0, 100, 200));
    EXPECT_EQ(items[1].event, Ev(InputEvent::TouchUp, 0, 100.5f, 200));
    EXPECT_EQ(items[2].event.kind, InputEvent::Back);
    EXPECT_EQ(items[4].event.kind, InputEvent::Quit);

    struct Bad {
        const char* text;
        const char* expected;
    } bad[] = {
        {"x down 0 1 1", "line 1: the frame number"},
        {"1 jump", "line 1: unknown event 'jump'"},
        {"1 back\n2 down 0 1", "line 2: 'down' needs a finger id"},
        {"5 back\n4 back", "line 2: frames must not go backwards"},
        {"0 back", "line 1: frames count from 1"},
        {"1 back now", "line 1: unexpected 'now'"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(engine::ParseInputScript(b.text, items, error)) << b.text;
        // rfind() from position 0 matches only at the start, so the message must begin with the
        // line number and the reason.
        EXPECT_EQ(error.rfind(b.expected, 0), 0u) << error;
    }

    // A huge token, wherever it stands, is quoted by its start and its length only.
    const std::string huge(10 << 20, 'z');
    // The huge token stands in turn as the frame number, the event name, a surplus word and an
    // event name with arguments. 10 << 20 is 10485760 characters, of which the message may quote
    // 40.
    for (const std::string& text : {huge + " down 0 1 1", "1 " + huge, "1 back " + huge, "1 " + huge + " 0 1 1"}) {
        EXPECT_FALSE(engine::ParseInputScript(text, items, error));
        EXPECT_LT(error.size(), 200u);
        EXPECT_NE(error.find("'" + std::string(40, 'z') + "...' (10485760 characters)"), std::string::npos)
            << error.substr(0, 200);
    }
}
