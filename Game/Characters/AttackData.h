#pragma once
// One blow, handed by shared pointer to the struck character's OnAttacked and on as the entry
// data of its hit, death and ragdoll states.
#include "Engine/engine.h"

namespace game {

class CharacterBase;
class IAttacker;
struct TargetZone;

struct AttackData {
    CharacterBase* target = nullptr;    // who receives the blow; not owned
    IAttacker* attacker = nullptr;      // who deals it, may be none; not owned
    const TargetZone* zone = nullptr;   // the zone aimed at, may be none; owned by the target
    engine::CCPoint point{0.0f, 0.0f};  // where it lands, relative to the target (design points)
    float knockDown = 0.0f;             // above 0 the blow throws the target into its ragdoll
    bool silent = false;                // no attack or swing sound
    bool unblockable = false;           // the target's block does not stop it
    bool pauseAtFrame6 = false;         // the tutorial's swing holds at frame 6 until its next step
};

}  // namespace game
