#include "Game/Pickables/Magnet.h"

#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Progress/Inventory.h"

namespace game {
namespace {

float g_remainingTime = 0.0f;  // seconds
float g_startDelay = 0.0f;     // seconds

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

void Magnet::OnCollected() {
    UltraPickable::OnCollected();
    g_remainingTime = GetDuration();
}

float Magnet::GetDuration() {
    const float level = static_cast<float>(Inventory::Instance().GetCount(314));
    const float seconds = 3.0f * level + 15.0f;
    ILevelObjectHost* host = ILevelObjectHost::Current();
    return host != nullptr && host->GetGameMode() == 0 ? seconds * 2.0f : seconds;
}

float Magnet::GetRemaining() { return g_remainingTime; }

void Magnet::Reset() {
    g_remainingTime = 0.0f;
    g_startDelay = 0.0f;
}

void Magnet::UpdateTimer(float dt) {
    if (g_remainingTime > 0.0f) {
        Pull();
        g_remainingTime -= dt;
    } else {
        g_remainingTime = 0.0f;
    }
    if (g_startDelay > 0.0f) {
        g_startDelay -= dt;
        if (g_startDelay < 0.0f) g_remainingTime = GetDuration();
    }
}

void Magnet::StartDelayed(float seconds) { g_startDelay = seconds; }

namespace {
const bool registered = Magnet::Register();
}  // namespace

}  // namespace game
