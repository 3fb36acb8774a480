#pragma once
// The posing pass: just before each drawing it poses the figures that showed a new frame since
// the last pass and may be on the screen. A figure's step only queues itself here; what is off
// the screen waits until its parts are asked for or it comes to be drawn.
#include "Engine/engine.h"

namespace game {

class FTCCharacter;

class FTCPosingPass {
public:
    // The screen as a rectangle in a parent's space (the bounds of its four corners) and the
    // parent's units per screen point; the figures of one batch share them.
    struct ScreenInParent {
        const engine::CCNode* parent = nullptr;
        engine::CCRect screen;
        float unitsPerPoint = 1.f;
        bool finite = true;  // a parent scaled to nothing gives no rectangle to judge by
    };
    // What the passes have done since the start (the benchmarks report it per frame).
    struct Counts {
        unsigned long long passes = 0;
        unsigned long long figures = 0;  // posed by a pass
        double seconds = 0;              // spent in the passes
    };

    // Runs the pass; the director runs it before each drawing from the first figure on.
    static void Run();
    static const Counts& GetCounts();
    // Puts the figure on the list of the next pass, once.
    static void Queue(FTCCharacter& figure);
    // Takes the figure off the list (a figure going away).
    static void Leave(FTCCharacter& figure);
    // Whether any part of the figure could be on the screen: its origin in screen points against
    // the screen grown by the farthest any part's picture reaches from the origin in any key frame.
    // Outside a running scene there is no screen to leave: true.
    static bool MayBeOnScreen(FTCCharacter& figure);

private:
    // The screen as `parent` sees it, measured once a frame, when the frame is drawn, after
    // everything moved.
    static const ScreenInParent& ScreenIn(engine::CCNode* parent, const engine::CCSize& screenSize);
    // The test of MayBeOnScreen against the screen as the figure's parent sees it.
    static bool Reaches(FTCCharacter& figure, const ScreenInParent& view);
};

}  // namespace game
