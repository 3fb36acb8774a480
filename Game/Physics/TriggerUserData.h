#pragma once
// The records behind the level's trigger bodies.
#include <memory>
#include <vector>

#include "Engine/Geometry/CCGeometry.h"
#include "Game/Physics/IContactListener.h"

class b2Contact;

namespace game {

// The owner of a trigger's entity. Its contact operations do nothing: the trigger placer's
// handlers react instead. Enemies read toState and type.
class TriggerUserData : public IContactListener {
public:
    virtual ~TriggerUserData() = default;
    void OnPreSolve(PhxEntity*, b2Contact*) override {}
    void OnBeginContact(PhxEntity*, b2Contact*) override {}

    std::vector<int> fromStates;  // hero states in which a default trigger counts; empty: any
    int toState = 0;              // the state the trigger puts the hero into; 0 (invalid) until set
    int type = 0;                 // a TriggerType
    engine::CCPoint position;     // the object's position in the level (design points)
    int code = 0;                 // the prompt of a "custom" trigger
    bool fired = false;           // a "custom" trigger has shown its prompt
};

// Handed to the hero's climb state: the touch that queued the climb and the trigger touched.
struct ClimbData {
    b2Contact* contact = nullptr;
    PhxEntity* trigger = nullptr;  // cleared when the trigger's entity goes
};

// One queued effect of a trigger on the hero, applied at the next level step.
struct UpdateTriggerObject {
    int toState = 0;
    std::shared_ptr<ClimbData> climbData;  // for climbs (toState 8) only
    bool heroWasStanding = false;          // the hero stood still (state 11) at the touch
};

}  // namespace game
