#pragma once
// A game object that owns one physics entity whose body follows the object's position (base of
// traps and pickables).
#include <memory>

#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

class PhysicsObject : public GameObject {
public:
    explicit PhysicsObject(BatchNodeLayer* layer);
    ~PhysicsObject() override;

    // Also moves the body to the position plus the body offset, at the body angle. Rotating the
    // node does not turn the body.
    void setPosition(const engine::CCPoint& position) override;

    PhxEntity* GetEntity() const { return m_entity.get(); }

protected:
    std::unique_ptr<PhxEntity> m_entity;
    engine::CCPoint m_bodyOffset{0.0f, 0.0f};  // design points
    float m_bodyAngle = 0.0f;                  // radians
};

}  // namespace game
