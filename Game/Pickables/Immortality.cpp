#include "Game/Pickables/Immortality.h"

#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"

namespace game {
namespace {

float g_remainingTime = 0.0f;  // seconds
float g_startDelay = 0.0f;     // seconds

}  // namespace

bool Immortality::Register() {
    return PickableFactory::Instance()->Register(kKind, MakePickableCreator<Immortality>(kKind),
                                                 {"immortality", "ultra"}, nullptr);
}

void Immortality::OnCollected() {
    UltraPickable::OnCollected();
    g_remainingTime = GetDuration();
}

float Immortality::GetDuration() {
    const float level = static_cast<float>(Inventory::Instance().GetCount(313));
    const float seconds = 3.0f * level + 15.0f;
    ILevelObjectHost* host = ILevelObjectHost::Current();
    return host != nullptr && host->GetGameMode() == 0 ? seconds * 2.0f : seconds;
}

float Immortality::GetRemaining() { return g_remainingTime; }

void Immortality::Reset() {
    g_remainingTime = 0.0f;
    g_startDelay = 0.0f;
}

void Immortality::UpdateTimer(float dt) {
    RunStatistics& run = RunStatistics::Instance();
    run.SetImmortal(false);
    if (g_remainingTime > 0.0f) {
        run.SetImmortal(true);
        g_remainingTime -= dt;
    } else {
        g_remainingTime = 0.0f;
    }
    if (g_startDelay > 0.0f) {
        g_startDelay -= dt;
        if (g_startDelay < 0.0f) g_remainingTime = GetDuration();
    }
}

void Immortality::StartDelayed(float seconds) { g_startDelay = seconds; }

namespace {
const bool registered = Immortality::Register();
}  // namespace

}  // namespace game
