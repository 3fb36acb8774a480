#pragma once
// Turns the "decor" objects of a segment into decorations of a kind drawn from the object's name
// list. A member of the running level. The decoration kinds register with the decoration factory;
// until kinds exist it places nothing.
#include <memory>

namespace game {

class GroundObject;
class LevelBase;

class DecorationSpawner {
public:
    explicit DecorationSpawner(LevelBase* level) : m_level(level) {}

    // Places at most one decoration.
    void Spawn(const std::shared_ptr<GroundObject>& object);

    LevelBase* GetLevel() const { return m_level; }

private:
    LevelBase* m_level;  // the owner
};

}  // namespace game
