#pragma once
// Turns the world's contact events into calls on the two entities involved: at the beginning of a
// contact both owners are told (fixture A's side first), then both entities' own handlers run; at
// pre-solve only the owners are told; the end of a contact reaches nobody.
#include <box2d/box2d.h>

namespace game {

class ContactListener : public b2ContactListener {
public:
    // The one listener every world gets.
    static ContactListener& Instance();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
};

}  // namespace game
