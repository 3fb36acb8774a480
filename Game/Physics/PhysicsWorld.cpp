#include "Game/Physics/PhysicsWorld.h"

#include <cmath>
#include <memory>
#include <vector>

#include "Game/Physics/ContactListener.h"
#include "Game/Physics/PhxEntity.h"

namespace game {
namespace {

// Tells a joint's owner when Box2D destroys the joint with one of its bodies.
class JointGoodbye : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<IJointOwner*>(joint->GetUserData().pointer)) owner->ForgetJoint(joint);
    }
    void SayGoodbye(b2Fixture*) override {}
};

struct WorldState {
    std::unique_ptr<b2World> world;
    JointGoodbye goodbye;
    std::vector<b2Body*> deferredBodies;
    std::vector<b2Joint*> deferredJoints;
    b2Draw* debugDraw = nullptr;

    // The contact listener is made first, so that it outlives the world and every holder of a body
    // made after this state: a body destroyed at exit still ends its contacts with a live listener.
    WorldState() { ContactListener::Instance(); }
    // Every body handle kept anywhere is stale after this, whoever goes after the world at exit.
    ~WorldState() {
        Release();
        ++physics_detail::worldGeneration;
    }

    // Drops every fixture record before the world goes (its destructor calls no listener).
    void Release() {
        if (!world) return;
        for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
            for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                delete reinterpret_cast<FixtureUserData*>(f->GetUserData().pointer);
                f->GetUserData().pointer = 0;
            }
        deferredBodies.clear();
        deferredJoints.clear();
        debugDraw = nullptr;
        world.reset();
    }

    void Make() {
        Release();
        world = std::make_unique<b2World>(b2Vec2(0.0f, PhysicsWorld::Gravity));
        world->SetContactListener(&ContactListener::Instance());
        world->SetDestructionListener(&goodbye);
        world->SetAllowSleeping(false);
        world->SetAutoClearForces(false);
        ++physics_detail::worldGeneration;
    }

    void ApplyDeferred() {
        // Joints first: a body destroyed first would take its joints with it.
        std::vector<b2Joint*> joints;
        joints.swap(deferredJoints);
        for (b2Joint* j : joints) world->DestroyJoint(j);
        std::vector<b2Body*> bodies;
        bodies.swap(deferredBodies);
        for (b2Body* b : bodies) world->DestroyBody(b);
    }
};

WorldState& State() {
    static WorldState state;
    return state;
}

bool Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

b2World* PhysicsWorld::World() {
    WorldState& s = State();
    if (!s.world) s.Make();
    return s.world.get();
}

b2World* PhysicsWorld::Reset() {
    State().Make();
    return State().world.get();
}

void PhysicsWorld::Destroy() {
    WorldState& s = State();
    if (!s.world) return;
    s.Release();
    // Entities that outlive the world must see their bodies as gone, not reach into freed memory.
    ++physics_detail::worldGeneration;
}

bool PhysicsWorld::IsLocked() {
    const WorldState& s = State();
    return s.world && s.world->IsLocked();
}

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
    b2World* world = World();
    if (world->IsLocked()) return;
    world->Step(dt, velocityIterations, positionIterations);
    State().ApplyDeferred();
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) {
    b2World* world = World();
    if (world->IsLocked() || !Finite(def.position) || !std::isfinite(def.angle)) return nullptr;
    return world->CreateBody(&def);
}

b2Joint* PhysicsWorld::CreateJoint(const b2JointDef& def) {
    b2World* world = World();
    if (world->IsLocked()) return nullptr;
    return world->CreateJoint(&def);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (body == nullptr) return;
    WorldState& s = State();
    if (!s.world) return;
    if (s.world->IsLocked())
        s.deferredBodies.push_back(body);
    else
        s.world->DestroyBody(body);
}

void PhysicsWorld::DestroyJoint(b2Joint* joint) {
    if (joint == nullptr) return;
    WorldState& s = State();
    if (!s.world) return;
    if (s.world->IsLocked())
        s.deferredJoints.push_back(joint);
    else
        s.world->DestroyJoint(joint);
}

bool PhysicsWorld::SetTransform(b2Body* body, const b2Vec2& position, float angle) {
    if (body == nullptr || IsLocked() || !Finite(position) || !std::isfinite(angle)) return false;
    body->SetTransform(position, angle);
    return true;
}

bool PhysicsWorld::SetEnabled(b2Body* body, bool enabled) {
    if (body == nullptr || IsLocked()) return false;
    body->SetEnabled(enabled);
    return true;
}

bool PhysicsWorld::SetLinearVelocity(b2Body* body, const b2Vec2& velocity) {
    if (body == nullptr || !Finite(velocity)) return false;
    body->SetLinearVelocity(velocity);
    return true;
}

b2AABB PhysicsWorld::FixtureBounds(const b2Fixture* fixture) {
    const b2Body* body = fixture->GetBody();
    if (body->IsEnabled()) return fixture->GetAABB(0);
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    return box;
}

void PhysicsWorld::SetDebugDraw(b2Draw* draw) {
    World()->SetDebugDraw(draw);
    State().debugDraw = draw;
}

b2Draw* PhysicsWorld::GetDebugDraw() { return State().world ? State().debugDraw : nullptr; }

}  // namespace game
