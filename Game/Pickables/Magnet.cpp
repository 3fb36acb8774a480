#include "Game/Pickables/Magnet.h"

#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/PickableKindCreator.h"

namespace game {
namespace {

// Collected crystals are out of the list (a pull would do nothing to them); a crystal already in
// flight is still pulled, which moves its flight's target to where the torso is now.
void Pull() {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    if (host == nullptr) return;
    const std::vector<Crystal*>& crystals = Crystal::GetUncollected();
    if (crystals.empty() || host->GetHero() == nullptr) return;
    const engine::CCPoint torso = host->GetHeroTorsoPosition();
    for (Crystal* crystal : crystals) {
        const engine::CCPoint p = crystal->getPosition();
        const float dx = torso.x - p.x;
        const float dy = torso.y - p.y;
        if (dx * dx + dy * dy < Magnet::kRange * Magnet::kRange && p.x >= torso.x) crystal->FlyTo(torso);
    }
}

}  // namespace

bool Magnet::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<Magnet>(kKind), {"magnet", "ultra"},
                                                 nullptr);
}

void Magnet::ApplyStep(bool running) {
    if (running) Pull();
}

namespace {
const bool registered = Magnet::Register();
const bool hooked = Magnet::RegisterLevelHooks("magnet");
}  // namespace

}  // namespace game
