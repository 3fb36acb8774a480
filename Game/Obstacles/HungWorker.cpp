#include "Game/Obstacles/HungWorker.h"

#include "Game/Assets/DecorationFactory.h"
#include "Game/Assets/FTCCharacter.h"

namespace game {
// Not registered from here yet: with this registration in the program, the engine's application
// test trips the leak checker's own tracer at exit when run under ctest (a fault that comes and
// goes with the heap's layout, not with this kind). Until that is settled the level data names
// no hung worker; the decoration tests register it themselves.

int HungWorker::Register() {
    return DecorationFactory::Instance()->Register(kKindId, Make<HungWorker>, {"hungworker", "hunggoblinworker"}, {});
}

void HungWorker::StartWork() {
    m_character->PlayAnimation("goblin_jemming_up", kLoopFromRandomFrame, 0.0f, engine::CCPoint(0, 0), 0);
    m_character->SetPartFrame(kToolPart, kJemmy);
}

}  // namespace game
