#pragma once
// Turns the "trap" objects of a segment into traps at the level's trap level and, once the
// segment's objects exist, links trap triggers to the traps of their set and pairs teleports by name.
// A member of the running level. At menu load it builds one throwaway trap of every kind so their
// art, animations and sounds are in the caches.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class GroundObject;
class ILevelObjectHost;
class Trap;
class TrapTrigger;

class TrapLoader {
public:
    explicit TrapLoader(ILevelObjectHost* host) : m_host(host) {}

    // Property 0 (the type names) and 18 (the size in tiles) are required: without them this throws
    // "Cannot find element in property container."; a size or trigger point without "," throws
    // "String invalid format."; a name no kind has throws a runtime error naming it.
    void CreateTrap(const std::shared_ptr<GroundObject>& object);
    // After the segment's last object; empties the name lists.
    void LinkTriggers();
    static void Preload();
    // Loads the figures the trap kinds take at their first placement, and nothing else: it draws no
    // random number. Each level calls it at its set-up: a level started without the menu's loading
    // would else read the first trap of a kind's figure inside a level step.
    static void PreloadFigures();
    // Adventure: twice the zone; survival: from the run's distance and the hero's level.
    int GetTrapLevel() const;

private:
    ILevelObjectHost* m_host;  // the owning level's
    std::map<std::string, std::vector<Trap*>> m_trapsByName;
    std::map<std::string, std::vector<TrapTrigger*>> m_triggersByName;
    std::map<std::string, std::vector<Trap*>> m_teleportsByName;
};

}  // namespace game
