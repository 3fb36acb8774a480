/*
 * Keeps one program-wide list of pauseable objects and passes each pause or resume on to its
 * entries.
 */
#include "Game/Foundation/PauseRegistry.h"

namespace game {

namespace {
PauseRegistry g_pauseRegistry;
}

PauseRegistry& PauseRegistry::Instance() { return g_pauseRegistry; }

int32_t PauseRegistry::Add(IPauseable* pauseable, bool atFront) {
    if (atFront)
        m_entries.push_front(pauseable);
    else
        m_entries.push_back(pauseable);
    return GetCount();
}

// Compares pointers and drops every match, so an object added twice, which gets two Pause calls
// per PauseAll, is gone after one Remove.
void PauseRegistry::Remove(IPauseable* pauseable) { m_entries.remove(pauseable); }

void PauseRegistry::PauseAll() {
    for (IPauseable* entry : m_entries) entry->Pause();
}

void PauseRegistry::ResumeAll() {
    for (IPauseable* entry : m_entries) entry->Resume();
}

}  // namespace game
