#pragma once
// The rules that decide which ground objects of a segment are spawned: each object's own chance
// ("prob"), "switch" groups of which exactly one member is spawned, and "set" groups whose members
// are all spawned or none, decided by the chance of the object that names the set. The level keeps
// the store of the segment being built and runs these over it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/LevelFramework/GroundObject.h"

namespace game {

class GroundObjectSpawner {
public:
    using Store = std::vector<std::shared_ptr<GroundObject>>;
    using Groups = std::map<std::string, Store>;
    using Placer = std::function<void(const std::shared_ptr<GroundObject>&)>;

    // Decides, hands each object that is spawned to `place` (store order), runs `afterwards` and
    // empties the store, last entry first. A placement that fails is reported, naming the object and
    // its segment's file, and the level goes on without it.
    static void Spawn(Store& store, const Placer& place, const std::function<void()>& afterwards);

    // The steps of Spawn.
    // Group names and chances: "prob" when it reads as a number, else 100 (0 in a switch group).
    static void PrepareGroundObjects(Store& store);
    // Members without a chance share what the others leave of 100.
    static Groups GroupBySwitch(const Store& store);
    // The object naming the set first, then the members naming it.
    static Groups GroupBySet(const Store& store);
    // One member gets 100 (drawn by chance), the others 0.
    static void PickOneOfSwitch(Store& group);
    // One draw against the first entry's chance: all 100 or all 0.
    static void ApplySetChance(Store& group);
    // The final draw for one object.
    static bool IsSpawned(const GroundObject& object);

    // Runs one step of a placement: a failure is reported and swallowed.
    static void Guarded(const GroundObject* object, const std::function<void()>& step);
    // "obstacle "bench" at {36,144} in tilesets/release/R001.tmx", for reports.
    static std::string Describe(const GroundObject& object);
};

}  // namespace game
