#pragma once
// What input, physics and the level tell a character's current state. A state answers whether it
// used the event; value 6 is never sent.
#include <cstdint>

namespace game {

enum class CharacterEvents : int32_t {
    Attack = 0,         // attack tap (the controller's attack command)
    GroundContact = 1,  // the ground probe touched a ground body
    EnemyBelow = 2,     // the airborne or stopping hero's body meets a solid enemy ahead
    Hit = 3,            // a hit that deals damage without knocking down
    SwipeUp = 4,        // a swipe up after the change to jump was refused
    SwipeDown = 5,      // a swipe down that did not lead to a slide
    Interrupted = 7,    // sent by an entered state to the one it replaced
    TouchReleased = 8,  // no hold is down while jumping or falling
    Block = 9,          // block command, offered before asking for the block state
    Resurrect = 10,     // revive accepted while standing up
    ForceAttack = 11,   // tutorial: the hero blocked the prompted attack, the held swing goes on
};

}  // namespace game
