#pragma once
// Everything of a level that pauses together. Entries are not owned; the same object may stand
// in the list more than once. Both walks go from the front to the back, and an entry must not add
// or remove entries from inside its Pause or Resume.
#include <cstdint>
#include <list>

#include "Game/Foundation/IPauseable.h"

namespace game {

class PauseRegistry {
public:
    static PauseRegistry& Instance();

    // Inserts at the front (the game controller only) or the back; returns the entry count.
    int32_t Add(IPauseable* pauseable, bool atFront);
    // Removes every entry of the object; nothing when it has none.
    void Remove(IPauseable* pauseable);
    void PauseAll();
    void ResumeAll();

    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }

private:
    std::list<IPauseable*> m_entries;
};

}  // namespace game
