#pragma once
// Turns the "decor" objects of a segment into decorations of a kind drawn from the object's name
// list, mirrored at random, on the level's object layer under the object's segment. A member of
// the running level. Preload warms the worker animation while the menu loads.
#include <memory>
#include <string>

namespace game {

class Decoration;
class GroundObject;
class IObstacleWorld;
struct DecorationContext;

class DecorationSpawner {
public:
    static constexpr int kDecorationsSwitch = 10;  // graphics switch of the level decorations

    DecorationSpawner() = default;
    explicit DecorationSpawner(IObstacleWorld* world) : m_world(world) {}
    void SetWorld(IObstacleWorld* world) { m_world = world; }

    // Places at most one decoration. A name list that names no registered kind is reported with
    // the object and places nothing.
    void Spawn(const std::shared_ptr<GroundObject>& object);
    // Runs every worker kind once in preload mode: their animation is cached, nothing is left.
    static void Preload();

private:
    IObstacleWorld* m_world = nullptr;  // the owning level's
};

}  // namespace game
