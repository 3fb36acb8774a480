/*
 * Finds the entities behind a contact's two fixtures and passes each event to both, each side
 * receiving the other as its partner. Events with a missing record or entity are dropped.
 */
#include "Game/Physics/ContactListener.h"

#include "Game/Physics/PhxEntity.h"

namespace game {
namespace {

// The entities of both fixtures, or false when either fixture carries no record.
bool Entities(b2Contact* contact, PhxEntity*& a, PhxEntity*& b) {
    // Reverses the cast with which BodyDesc::CreateBody stored the record.
    const auto* recordA = reinterpret_cast<FixtureUserData*>(contact->GetFixtureA()->GetUserData().pointer);
    if (recordA == nullptr) return false;
    const auto* recordB = reinterpret_cast<FixtureUserData*>(contact->GetFixtureB()->GetUserData().pointer);
    if (recordB == nullptr) return false;
    a = recordA->entity;
    b = recordB->entity;
    // The outputs may already be written when this is false, so callers test the result first.
    return a != nullptr && b != nullptr;
}

}  // namespace

ContactListener& ContactListener::Instance() {
    static ContactListener listener;
    return listener;
}

void ContactListener::BeginContact(b2Contact* contact) {
    PhxEntity* a = nullptr;
    PhxEntity* b = nullptr;
    if (!Entities(contact, a, b)) return;
    // Both sides are notified before any handler runs. Box2D's world is locked during this call,
    // so bodies cannot be created or destroyed in it.
    a->NotifyBeginContact(contact, b);
    b->NotifyBeginContact(contact, a);
    a->DispatchContactHandlers(contact, b);
    b->DispatchContactHandlers(contact, a);
}

// Box2D also raises this outside a step, when a touching body is destroyed.
void ContactListener::EndContact(b2Contact* contact) {
    PhxEntity* a = nullptr;
    PhxEntity* b = nullptr;
    if (!Entities(contact, a, b)) return;
    a->NotifyEndContact(contact, b);
    b->NotifyEndContact(contact, a);
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    PhxEntity* a = nullptr;
    PhxEntity* b = nullptr;
    if (!Entities(contact, a, b)) return;
    a->NotifyPreSolve(contact, oldManifold, b);
    b->NotifyPreSolve(contact, oldManifold, a);
}

}  // namespace game
