#pragma once
// The one Box2D world and every change made to it.
//
// A world exists from first use (menu preloads may build bodies before any level), with gravity
// (0, -60) m/s², the game's contact listener and sleeping switched off (a resting character must
// still trip a sensor moved onto it). Forces are not cleared after each step, a pass over every
// body (most of them pooled and disabled): no game body is pushed by a force, only by impulses and
// velocities, and tools/check_layers.py refuses ApplyForce and ApplyTorque in game code. Each level
// replaces the world with Reset(). A generation number tells entities whether their body still
// belongs to the current world.
//
// Box2D refuses to change the world while it steps (every contact callback runs inside Step). The
// wrappers below therefore never call into a locked world: moves and enable changes made there
// are ignored, creation is refused, and destruction waits until the step has ended.
#include <cstdint>

#include <box2d/box2d.h>

namespace game {

class IJointOwner;

namespace physics_detail {
// Outside the world's state, which goes at exit, and read inline: every body handle asks it each
// time the body is fetched. Written by PhysicsWorld.cpp only.
inline uint32_t worldGeneration = 0;
}  // namespace physics_detail

class PhysicsWorld {
public:
    static constexpr float Gravity = -60.0f;  // metres per second squared, y up

    // The current world, created on first use.
    static b2World* World();
    // Destroys the current world (with its bodies, fixtures and joints) and makes a new one.
    // Never call it from inside Step.
    static b2World* Reset();
    // Destroys the world without making a new one (program exit, tests).
    static void Destroy();
    // Grows by one with every world made and with every Destroy of one; 0 before the first.
    static uint32_t Generation() { return physics_detail::worldGeneration; }
    static bool IsLocked();

    // Steps the world (seconds, iteration counts), then applies what was deferred during the step.
    static void Step(float dt, int velocityIterations, int positionIterations);

    // Null while the world steps.
    static b2Body* CreateBody(const b2BodyDef& def);
    static b2Joint* CreateJoint(const b2JointDef& def);
    // Destroyed at once, or right after the running step.
    static void DestroyBody(b2Body* body);
    static void DestroyJoint(b2Joint* joint);
    // Ignored while the world steps, and for non-finite values. True when applied.
    static bool SetTransform(b2Body* body, const b2Vec2& position, float angle);
    static bool SetEnabled(b2Body* body, bool enabled);
    static bool SetLinearVelocity(b2Body* body, const b2Vec2& velocity);
    // A fixture's bounds (child 0): Box2D's proxy box while the body is enabled, the shape's box at
    // the body's transform while it is disabled (a disabled body has no proxy).
    static b2AABB FixtureBounds(const b2Fixture* fixture);

    // The current world's debug draw (not owned; null for a new world).
    static void SetDebugDraw(b2Draw* draw);
    static b2Draw* GetDebugDraw();
};

// What a joint's user data points at: told when Box2D destroys the joint together with one of its
// bodies, so the owner never destroys it a second time.
class IJointOwner {
public:
    virtual void ForgetJoint(b2Joint* joint) = 0;

protected:
    ~IJointOwner() = default;
};

}  // namespace game
