/*
 * Turns the chances and group names of a segment's objects into a yes or no for each, then hands
 * the chosen ones to the caller's placer. The text properties are read into fields first, the
 * groups then rewrite the chance field to 100 or 0, and a last draw settles what no group decided.
 * The steps share no state but the objects themselves, so their order in Spawn matters.
 */
#include "Game/Level/Streaming/GroundObjectSpawner.h"

#include <functional>
#include <iterator>
#include <stdexcept>

#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {

constexpr int kAlways = 100;
constexpr int kNever = 0;

const char* const kKindNames[] = {"pick", "trap", "enemy", "character", "obstacle", "decor", "pickfunc"};

std::string FileOf(const TileMap* segment) {
    return segment != nullptr ? "tilesets/" + segment->GetName() + ".tmx" : "a level object";
}

void Report(const std::string& reason, const std::string& what, int line) {
    ReportErrorToPlatform(std::runtime_error(reason), "Placing level object: " + what, "GroundObjectSpawner::Spawn",
                          line);
}

}  // namespace

void GroundObjectSpawner::Guarded(const GroundObject* object, const std::function<void()>& step) {
    // Described only when it fails: most objects are placed, and the text cost more than placing some.
    auto what = [object] { return object != nullptr ? Describe(*object) : std::string("the segment's objects"); };
    try {
        // The step may throw a plain string literal, as the segment code does, so that is caught
        // beside the standard exceptions.
        step();
    } catch (const char* message) {
        Report(message, what(), __LINE__);
    } catch (const std::exception& error) {
        Report(error.what(), what(), __LINE__);
    } catch (...) {
        Report("unexpected failure", what(), __LINE__);
    }
}

std::string GroundObjectSpawner::Describe(const GroundObject& object) {
    const bool known = object.kind >= 0 && object.kind < static_cast<int>(std::size(kKindNames));
    // A kind outside the name table is shown by its number, so a bad map value can't read past the
    // array.
    const std::string kind = known ? kKindNames[object.kind] : "kind " + StringUtils::IntToString(object.kind);
    return kind + " \"" + object.GetProperty(GroundObject::kValue, "") + "\" at " +
           TileMap::PointText(object.segmentPosition.x, object.segmentPosition.y) + " in " + FileOf(object.segment);
}

void GroundObjectSpawner::Spawn(Store& store, const Placer& place, const std::function<void()>& afterwards) {
    PrepareGroundObjects(store);
    // Both groupings come before any draw: the switch grouping still has to fill in missing
    // shares, which the draws would overwrite.
    Groups switches = GroupBySwitch(store);
    Groups sets = GroupBySet(store);
    for (auto& [name, group] : switches) PickOneOfSwitch(group);
    for (auto& [name, group] : sets) ApplySetChance(group);  // a set overrides a switch
    for (const auto& object : store) {
        if (!IsSpawned(*object)) continue;
        Guarded(object.get(), [&] { place(object); });
    }
    // Runs while the store is still full, so it can rely on the objects just placed.
    if (afterwards) Guarded(nullptr, afterwards);
    while (!store.empty()) store.pop_back();  // last first
}

void GroundObjectSpawner::PrepareGroundObjects(Store& store) {
    for (const auto& object : store) {
        object->setName = object->GetProperty(GroundObject::kSet, "");
        object->memberName = object->GetProperty(GroundObject::kMember, "");
        object->switchName = object->GetProperty(GroundObject::kSwitch, "");
        // In a switch group 0 marks a member that still needs its share; GroupBySwitch fills it
        // in.
        const int unset = object->switchName.empty() ? kAlways : kNever;
        const std::string prob = object->GetProperty(GroundObject::kChance, "");
        int chance = 0;
        if (prob.empty()) {
            object->chance = unset;
        } else if (StringUtils::FromString(chance, prob, std::dec)) {
            object->chance = chance;
        } else {
            // Not a number: counted as if the map gave none.
            object->chance = unset;
            Report("\"prob\" \"" + prob + "\" is not a number", Describe(*object), __LINE__);
        }
    }
}

GroundObjectSpawner::Groups GroundObjectSpawner::GroupBySwitch(const Store& store) {
    Groups groups;
    for (const auto& object : store)
        if (!object->switchName.empty()) groups[object->switchName].push_back(object);
    for (auto& [name, group] : groups) {
        int unset = 0;
        int sum = 0;
        for (const auto& member : group) {
            if (member->chance == 0) ++unset;
            sum += member->chance;
        }
        if (unset == 0) continue;
        // With chances 50, none and none, the sum is 50 and two are unset, so both get (100 - 50)
        // / 2 = 25. Three unset members get 33 each; the lost 1 does no harm, because the draw
        // runs over the real total.
        for (const auto& member : group)
            if (member->chance == 0) member->chance = (kAlways - sum) / unset;
    }
    return groups;
}

GroundObjectSpawner::Groups GroundObjectSpawner::GroupBySet(const Store& store) {
    Groups groups;
    // A first pass over the naming objects puts them at the front of their groups wherever they
    // stand in the store. Only the first object to name a set counts as its namer.
    for (const auto& object : store)
        if (!object->setName.empty() && groups.count(object->setName) == 0) groups[object->setName].push_back(object);
    for (const auto& object : store) {
        if (object->memberName.empty()) continue;
        // A member of a set that nobody names joins no group and keeps its own chance.
        auto it = groups.find(object->memberName);
        if (it != groups.end()) it->second.push_back(object);
    }
    return groups;
}

void GroundObjectSpawner::PickOneOfSwitch(Store& group) {
    int total = 0;
    for (const auto& member : group) {
        total += member->chance;
        // Chances 50, 25 and 25 give running sums 50, 75 and 100; a draw of 60 passes the first
        // and picks the second, as 60 < 75.
        member->runningSum = total;
    }
    // A group whose chances add up to nothing spawns none of its members.
    const int draw = total > 0 ? Random::Int(0, total) : 0;
    // Starting as picked when the total is not positive sends every member to the branch that sets
    // 0.
    bool picked = total <= 0;
    for (const auto& member : group) {
        if (!picked && draw < member->runningSum) {
            member->chance = kAlways;
            picked = true;
        } else {
            member->chance = kNever;
        }
    }
}

void GroundObjectSpawner::ApplySetChance(Store& group) {
    if (group.empty()) return;
    // Copied before the loop, which overwrites the first entry's chance too. With chance 40, a
    // draw of 25 gives all members 100 and a draw of 70 gives them 0.
    const int chance = group.front()->chance;
    const int draw = Random::Int(0, 101);
    for (const auto& member : group) member->chance = draw <= chance ? kAlways : kNever;
}

bool GroundObjectSpawner::IsSpawned(const GroundObject& object) {
    // The two fixed values are answered without a draw, so what a switch or set decided is final.
    if (object.chance == kNever) return false;
    if (object.chance == kAlways) return true;
    return Random::Int(0, 101) <= object.chance;
}

}  // namespace game
