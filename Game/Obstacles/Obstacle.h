#pragma once
// The base of every level obstacle: a game object made by the obstacle factory from the context
// of one "obstacle" object of a segment, which it takes over and keeps for its lifetime, with the
// object's parsed "props". It gives the obstacle one static box that belongs to the segment's
// ground (the characters run on it) and, when the object asks for triggers, a "climb" sensor at the
// top of the box's left face and a "slidereset" sensor on the ground one metre before it. The kinds
// draw their pictures on the segment's tile layer and choose the size and place of the box.
//
// Creation is two-phase: a kind's creator constructs the kind, runs its initialisation (which calls
// CreatePhysics once) and deletes the object when that fails.
#include <memory>

#include <box2d/box2d.h>

#include "Game/Foundation/ObstacleContext.h"
#include "Game/Foundation/PropertyMap.h"
#include "Game/Physics/GameObject.h"

namespace game {

class IObstacleWorld;
class PhxEntity;

class Obstacle : public GameObject {
public:
    // Takes the context over; the caller's pointer is left empty. Parses the context's props.
    explicit Obstacle(std::unique_ptr<ObstacleContext>& context);
    ~Obstacle() override;

    // Moves the node, its sprite (on the segment's layer, at the context's position plus the
    // sprite offset) and every body (design points).
    void setPosition(const engine::CCPoint& position) override;

    // Whether the obstacle keeps the size it was placed with.
    virtual bool IsSizeFixed() const { return m_context->fixed; }

    const ObstacleContext& GetContext() const { return *m_context; }
    const PropertyMap& GetProperties() const { return m_properties; }
    // The running level, or null outside one.
    IObstacleWorld* GetWorld() const { return m_context->world; }
    // The tile size of the segment being built (design points); 36 x 36 outside a level.
    engine::CCSize GetTileSize() const;

    PhxEntity* GetCollisionBody() const { return m_collision.get(); }
    PhxEntity* GetClimbSensor() const { return m_climb.get(); }
    PhxEntity* GetSlideResetSensor() const { return m_slideReset.get(); }
    const b2Vec2& GetClimbOffset() const { return m_climbOffset; }
    const b2Vec2& GetSlideResetOffset() const { return m_slideResetOffset; }
    // The climb sensor asked for was the tall one.
    bool HasTallClimbSensor() const { return m_tallClimb; }

protected:
    // The box the characters run on, of the size (tiles) centred at the point (tiles, from the
    // obstacle's origin), and the two sensors when the context asks for triggers. Once per kind.
    void CreatePhysics(const engine::CCSize& size, const engine::CCPoint& centre);

    void SetSpriteOffset(const engine::CCPoint& offset) { m_spriteOffset = offset; }
    const engine::CCPoint& GetSpriteOffset() const { return m_spriteOffset; }
    void SetSprite(engine::CCSprite* sprite) { m_sprite = sprite; }

private:
    std::unique_ptr<PhxEntity> m_climb;
    std::unique_ptr<PhxEntity> m_slideReset;
    std::shared_ptr<PhxEntity> m_collision;  // shared with the segment's ground list
    b2Vec2 m_climbOffset{0.0f, 0.0f};        // metres from the obstacle's position
    b2Vec2 m_slideResetOffset{0.0f, 0.0f};
    bool m_tallClimb = false;
    std::unique_ptr<ObstacleContext> m_context;
    PropertyMap m_properties;
};

}  // namespace game
