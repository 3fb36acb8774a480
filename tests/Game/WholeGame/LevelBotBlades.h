#pragma once
// How the level bot passes rotating blades: two machetes turning about a pivot above the ground,
// whose striking zones sweep the ground at the bottom of their turn and the air a jump takes the
// hero through at the top. From the zones' outlines, where they are now and how fast they turn,
// the bot works out whether his body, running on, sliding or jumping from now or a little later,
// stays clear of both zones until he has left their circle; when none does, he waits before them.
#include <box2d/box2d.h>

namespace game {
class Character;
}

namespace wholegame {

struct BladesAhead {
    bool found = false;
    float nearEdge = 0;  // metres from his front to the blades' circle
    float farEdge = 0;   // where their circle ends (metres, the world's x)
    bool run = false;    // running on (from a standstill: starting now) passes them
    bool slide = false;  // a slide begun now passes them
    bool jump = false;   // a jump begun now passes them
    bool later = false;  // running on, a slide or a jump begun within a second passes them
};

// The nearest rotating blades whose circle lies within `watch` metres ahead of the hero (or
// around him already).
BladesAhead FindBladesAhead(game::Character* hero, float watch);

}  // namespace wholegame
