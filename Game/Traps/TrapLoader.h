#pragma once
// Turns the "trap" objects of a segment into traps and, once the segment's objects are spawned,
// wires trap triggers and teleports to their partners by name. A member of the running level. The
// trap kinds register with the trap factory; until kinds exist it places nothing.
#include <memory>

namespace game {

class GroundObject;
class LevelBase;

class TrapLoader {
public:
    explicit TrapLoader(LevelBase* level) : m_level(level) {}

    // Property 0 (the type names) and 18 (the size in tiles) are required: without them this throws
    // "Cannot find element in property container."; a size without "," throws "String invalid format.".
    void CreateTrap(const std::shared_ptr<GroundObject>& object);
    // After the segment's last object.
    void LinkTriggers();

    LevelBase* GetLevel() const { return m_level; }

private:
    LevelBase* m_level;  // the owner
};

}  // namespace game
