/*
 * Keeps the one installed run context with its change counter, and computes hit points from a
 * kind's values.
 */
#include "Game/Progress/RunContext.h"

#include <algorithm>

namespace game {
namespace {
IRunContext* g_context = nullptr;
uint64_t g_generation = 0;
}  // namespace

float KillValues::HitPoints(int32_t level) const {
    // Base 50, 10 per level and limits 60 to 100 give 60 at level 0 and 100 at level 8.
    return std::min(std::max(hpBase + hpPerLevel * static_cast<float>(level), hpMin), hpMax);
}

IRunContext* IRunContext::Instance() { return g_context; }
void IRunContext::SetInstance(IRunContext* context) {
    g_context = context;
    ++g_generation;
}
uint64_t IRunContext::Generation() { return g_generation; }

}  // namespace game
