/*
 * Registers the immortality pickable and its level hooks at static initialisation, and passes the
 * timer's state to the run statistics.
 */
#include "Game/Pickables/Immortality.h"

#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Progress/RunStatistics.h"

namespace game {

bool Immortality::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<Immortality>(kKind),
                                                 {"immortality", "ultra"}, nullptr);
}

// Must also run with false: that call is what ends the hero's protection.
void Immortality::ApplyStep(bool running) { RunStatistics::Instance().SetImmortal(running); }

namespace {
const bool registered = Immortality::Register();
const bool hooked = Immortality::RegisterLevelHooks("immortality");
}  // namespace

}  // namespace game
