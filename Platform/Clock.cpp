/*
 * Keeps one process-wide clock pointer, never null, that falls back to a static system clock.
 */
#include "Platform/Clock.h"

#include <ctime>

namespace platform {
namespace {
SystemClock g_systemClock;
IClock* g_clock = &g_systemClock;
}  // namespace

int64_t SystemClock::Now() const { return static_cast<int64_t>(std::time(nullptr)); }

IClock& Clock() { return *g_clock; }

void SetClock(IClock* clock) { g_clock = clock ? clock : &g_systemClock; }

}  // namespace platform
