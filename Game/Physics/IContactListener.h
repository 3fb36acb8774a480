#pragma once
// The owner side of a physics entity: told when one of the entity's bodies meets another entity.
// Deliberately without a virtual destructor: owners are destroyed through their own types.
class b2Contact;

namespace game {

class PhxEntity;

class IContactListener {
public:
    virtual void OnPreSolve(PhxEntity* other, b2Contact* contact) = 0;
    virtual void OnBeginContact(PhxEntity* other, b2Contact* contact) = 0;

protected:
    ~IContactListener() = default;
};

}  // namespace game
