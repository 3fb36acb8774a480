#pragma once
// A level object that only shows and animates: no body, no contacts, never in the hero's way (the
// goblin workers). Made by kind through the decoration factory from a context it takes over; in
// preload mode a kind caches its animation and reports failure, so no object is left.
#include <memory>
#include <string>

#include "Game/Foundation/PropertyMap.h"
#include "Game/Physics/GameObject.h"

namespace game {

class BatchNodeLayer;
class IObstacleWorld;

struct DecorationContext {
    bool preload = false;
    BatchNodeLayer* layer = nullptr;  // the level's object layer (not owned)
    std::string props;                // the object's "props" text
    IObstacleWorld* world = nullptr;  // the running level (not owned); null while preloading
};

class Decoration : public GameObject {
public:
    // Takes the context over; the caller's pointer is left empty.
    explicit Decoration(std::unique_ptr<DecorationContext>& context);
    ~Decoration() override;

    const DecorationContext& GetContext() const { return *m_context; }
    const PropertyMap& GetProperties() const { return m_properties; }

    // The creator every kind registers: constructs the kind and runs its init, or deletes it and
    // answers null.
    template <class Kind>
    static Decoration* Make(std::unique_ptr<DecorationContext>& context) {
        auto* decoration = new Kind(context);
        if (!decoration->init()) {
            delete decoration;
            return nullptr;
        }
        decoration->autorelease();
        return decoration;
    }

protected:
    void SetSprite(engine::CCSprite* sprite) { m_sprite = sprite; }

private:
    PropertyMap m_properties;
    std::unique_ptr<DecorationContext> m_context;
};

}  // namespace game
