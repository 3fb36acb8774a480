#pragma once
// Turns the "pick" and "pickfunc" objects of a segment into pickables taken from the pickable
// factory's pools. A member of the running level. The pickable kinds register with the factory;
// until kinds exist it places nothing.
#include <memory>

namespace game {

class GroundObject;
class LevelBase;

class PickableLoader {
public:
    explicit PickableLoader(LevelBase* level) : m_level(level) {}

    // One "pick" object.
    void CreatePickable(const std::shared_ptr<GroundObject>& object);
    // One "pickfunc" object: a row of pickables along its curve.
    void CreatePattern(const std::shared_ptr<GroundObject>& object);
    // At level load, once the gameplay layer exists: the pools for this level.
    void Reset();

    LevelBase* GetLevel() const { return m_level; }

private:
    LevelBase* m_level;  // the owner
};

}  // namespace game
