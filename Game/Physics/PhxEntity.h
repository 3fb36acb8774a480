#pragma once
// A physics entity: one Box2D body, what kind of thing it is, the object that owns it and the
// contact callbacks that run when the body touches something (ContactListener).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Game/Physics/IContactListener.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

class BodyDesc;
class PhxEntity;

// The user data of every fixture the game makes.
struct FixtureUserData {
    PhxEntity* entity = nullptr;      // the entity whose body holds the fixture, not owned
    std::unique_ptr<std::string> tag;  // optional text from the body description ("top", "side")
};

using ContactCallback = std::function<void(b2Contact* contact, PhxEntity* self, PhxEntity* other)>;

// One contact callback of an entity: for every entity of a kind, or for one entity (kind 0).
struct ContactHandler {
    int kind = 0;
    PhxEntity* entity = nullptr;
    ContactCallback callback;
};

class PhxEntity {
public:
    // `owner` may be empty (ground and boundary bodies); it is not owned.
    PhxEntity(int kind, IContactListener* owner);
    virtual ~PhxEntity();
    PhxEntity(const PhxEntity&) = delete;
    PhxEntity& operator=(const PhxEntity&) = delete;

    // Builds the body from the description (which stays with the caller) and gives it the
    // entity's active flag. An entity gets one body.
    void CreateBody(const std::unique_ptr<BodyDesc>& description);
    void CreateBody(BodyDesc& description);
    // Deletes the fixtures' records and destroys the body (after the step when called inside it).
    virtual void DestroyBody();

    // Stores the flag; applies it to the body unless the world is stepping.
    void SetActive(bool active);
    // Stores the flag only, for an owner that moves the body first and then applies the flag with
    // SetActive: a body enabled where it was and then moved builds its broad-phase entry twice.
    void SetActiveLater(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }

    void AddContactHandlerForKind(int kind, ContactCallback callback);
    void AddContactHandlerForEntity(PhxEntity* entity, ContactCallback callback);

    // Owner notification: only owners that are game objects are told. Inline: the world's step
    // makes a pre-solve call for every touching pair.
    void NotifyBeginContact(b2Contact* contact, PhxEntity* other) {
        if (IContactListener* owner = ContactOwner()) owner->OnBeginContact(other, contact);
    }
    void NotifyEndContact(b2Contact*, PhxEntity*) {}
    void NotifyPreSolve(b2Contact* contact, const b2Manifold*, PhxEntity* other) {
        if (IContactListener* owner = ContactOwner()) owner->OnPreSolve(other, contact);
    }
    // Runs every handler for the other entity, or else for its kind, in the order added.
    void DispatchContactHandlers(b2Contact* contact, PhxEntity* other);

    int GetKind() const { return m_kind; }
    // The body, or null (none made yet, destroyed, or left behind in a world that was replaced).
    b2Body* GetBody() const {
        if (m_body != nullptr && m_worldGeneration != PhysicsWorld::Generation()) m_body = nullptr;
        return m_body;
    }
    IContactListener* GetOwner() const { return m_owner; }

private:
    // The owner if it is a game object, else null. Found at the first contact rather than at
    // construction, when the owner may still be being built; a contact step asks it for every
    // touching pair, so it is looked up once.
    IContactListener* ContactOwner() { return m_ownerLookedUp ? m_contactOwner : LookUpContactOwner(); }
    IContactListener* LookUpContactOwner();

    // What a contact reads first, on the line after the vtable pointer.
    IContactListener* m_contactOwner = nullptr;
    int m_kind;
    bool m_ownerLookedUp = false;
    bool m_active = true;
    mutable b2Body* m_body = nullptr;
    IContactListener* m_owner;
    uint32_t m_worldGeneration = 0;  // the world the body was made in
    std::vector<std::unique_ptr<ContactHandler>> m_handlers;
};

}  // namespace game
