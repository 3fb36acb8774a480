/*
 * Registers a worker decoration under two names and replaces its work with one looping animation.
 */
#include "Game/Obstacles/HungWorker.h"

#include "Game/Assets/DecorationFactory.h"
#include "Game/Assets/FTCCharacter.h"

namespace game {
namespace {

const int g_registered = HungWorker::Register();

}  // namespace

int HungWorker::Register() {
    return DecorationFactory::Instance()->Register(kKindId, Make<HungWorker>, {"hungworker", "hunggoblinworker"}, {});
}

void HungWorker::StartWork() {
    // Starting from a random frame keeps workers side by side from moving in step.
    m_character->PlayAnimation("goblin_jemming_up", kLoopFromRandomFrame, 0.0f, engine::CCPoint(0, 0), 0);
    m_character->Skin().SetPartFrame(kToolPart, kJemmy);
}

}  // namespace game
