/*
 * Ties a Box2D body to its owner and its contact callbacks. CreateBody records the world
 * generation with the body, and GetBody drops the pointer once that generation has passed, so the
 * methods here fetch the body through it. Contacts reach the owner through a cached lookup, and
 * the callbacks through the handler list.
 */
#include "Game/Physics/PhxEntity.h"

#include "Game/Physics/BodyDesc.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhysicsWorld.h"

namespace game {

PhxEntity::PhxEntity(int kind, IContactListener* owner) : m_kind(kind), m_owner(owner) {}

PhxEntity::~PhxEntity() {
    // Named with its class because a destructor never reaches a derived override.
    PhxEntity::DestroyBody();
    m_handlers.clear();
}

void PhxEntity::CreateBody(const std::unique_ptr<BodyDesc>& description) {
    if (description) CreateBody(*description);
}

void PhxEntity::CreateBody(BodyDesc& description) {
    m_body = description.CreateBody(this);
    // Read after the body is made: PhysicsWorld creates a missing world on demand, which raises
    // the generation.
    m_worldGeneration = PhysicsWorld::Generation();
    if (m_body != nullptr) m_body->SetEnabled(m_active);
}

void PhxEntity::DestroyBody() {
    b2Body* body = GetBody();
    m_body = nullptr;
    if (body == nullptr) return;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        delete reinterpret_cast<FixtureUserData*>(f->GetUserData().pointer);
        // Destroying the body can still report ended contacts, perhaps only after the step, so the
        // fixture must not keep a pointer to the deleted record.
        f->GetUserData().pointer = 0;
    }
    PhysicsWorld::DestroyBody(body);
}

void PhxEntity::SetActive(bool active) {
    m_active = active;
    b2Body* body = GetBody();
    // Compares with the body's own state, not the old flag, so SetActive still takes effect after
    // SetActiveLater stored the same value.
    if (body != nullptr && body->IsEnabled() != active && !PhysicsWorld::IsLocked()) body->SetEnabled(active);
}

void PhxEntity::AddContactHandlerForKind(int kind, ContactCallback callback) {
    m_handlers.push_back(std::make_unique<ContactHandler>(ContactHandler{kind, nullptr, std::move(callback)}));
}

void PhxEntity::AddContactHandlerForEntity(PhxEntity* entity, ContactCallback callback) {
    m_handlers.push_back(std::make_unique<ContactHandler>(ContactHandler{0, entity, std::move(callback)}));
}

IContactListener* PhxEntity::LookUpContactOwner() {
    // The game object's own overrides, reached through its listener part.
    m_contactOwner = dynamic_cast<GameObject*>(m_owner) != nullptr ? m_owner : nullptr;
    // Set even when the result is null, so a failed cast is not repeated.
    m_ownerLookedUp = true;
    return m_contactOwner;
}

void PhxEntity::DispatchContactHandlers(b2Contact* contact, PhxEntity* other) {
    // Index walk: a callback may add handlers to this entity.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        // The handler is held by pointer, so this reference stays valid if a callback makes the
        // list grow.
        ContactHandler& h = *m_handlers[i];
        if (h.entity == other || (h.entity == nullptr && h.kind == other->GetKind())) {
            if (h.callback) h.callback(contact, this, other);
        }
    }
}

}  // namespace game
