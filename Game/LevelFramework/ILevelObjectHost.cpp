/*
 * Holds one program-wide host pointer without owning it; installing another host replaces the
 * first.
 */
#include "Game/LevelFramework/ILevelObjectHost.h"

namespace game {
namespace {

ILevelObjectHost* g_host = nullptr;

}  // namespace

ILevelObjectHost* ILevelObjectHost::Current() { return g_host; }

void ILevelObjectHost::SetCurrent(ILevelObjectHost* host) { g_host = host; }

}  // namespace game
