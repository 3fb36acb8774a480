#include "Game/Pickables/Pickable.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxPickable.h"
#include "Game/Pickables/PickableFactory.h"

namespace game {

Pickable::Pickable(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
    : PhysicsObject(context ? context->layer : nullptr),
      m_kind(descriptor.kind),
      m_spriteName(descriptor.sprite),
      m_lightSpriteName(descriptor.lightSprite),
      m_bodyRadius(descriptor.bodyRadius),
      m_value(descriptor.value),
      m_context(std::move(context)) {}

Pickable::~Pickable() {
    // Deactivate lets go of the particle; an object destroyed without it (a failed init) has none
    // on the stage.
    if (m_particle != nullptr) {
        if (m_particle->getParent() != nullptr) m_particle->removeFromParentAndCleanup(true);
        m_particle->release();
        m_particle = nullptr;
    }
}

bool Pickable::init() {
    if (!CCNode::init()) return false;
    m_entity = std::make_unique<PhxEntity>(PhxKindPickable, this);
    // Stock waits at the origin until the pool hands it out: nothing may touch it there.
    m_entity->SetActive(false);
    PhxPickable body(m_bodyRadius);
    m_entity->CreateBody(body);
    m_particle = ParticleSystemQuad::create("particles/crystal_pick.plist");
    if (m_particle != nullptr) {
        m_particle->setPositionType(engine::kCCPositionTypeFree);
        m_particle->stopSystem();
        m_particle->retain();
    }
    setContentSize(engine::CCSize(kContentSize, kContentSize));
    return true;
}

void Pickable::Activate(const PickableContext* context) {
    // The values are copied into the context the object holds: a placement allocates nothing.
    if (context != nullptr) {
        if (m_context)
            *m_context = *context;
        else
            m_context = std::make_unique<PickableContext>(*context);
    }
    // Stock built while a segment was loading was given that segment's layer, which goes with it:
    // the object belongs to the layer of the segment it is placed in now.
    if (m_context && m_context->layer != nullptr) m_layer = m_context->layer;
    m_collected = false;
    m_flying = false;
    // The sensor goes back into the world where it is placed next (the loader places it right
    // after this), or at the next update if nothing places it: not where it was last.
    if (m_entity) {
        m_entity->SetActiveLater(true);
        m_sensorPending = true;
    }
    m_firstPositionSet = false;
    ILevelObjectHost* host = ILevelObjectHost::Current();
    if (m_sprite != nullptr && m_context && m_context->layer != nullptr) {
        // A reused object's sprite may still sit in the tile layer of an earlier segment.
        if (m_sprite->getParent() != nullptr) m_sprite->removeFromParentAndCleanup(false);
        m_context->layer->AddSprite(m_sprite, 3, 1);
        if (m_particle != nullptr && host != nullptr) m_particle->referenceNode = host->GetObjectLayer();
    }
    // The burst goes straight onto the level's object layer, whose coordinates are the world's that
    // the pick-up places it in (a segment's tile layer is offset by its segment): a batch of the
    // level's registry would outlive a level that is never cleaned up (its registry keeps its
    // batches until the next level loads).
    engine::CCNode* burstLayer = host != nullptr && host->GetObjectLayer() != nullptr
                                     ? static_cast<engine::CCNode*>(host->GetObjectLayer())
                                     : static_cast<engine::CCNode*>(m_layer);
    if (m_particle != nullptr && burstLayer != nullptr) {
        if (m_particle->getParent() != nullptr) m_particle->removeFromParentAndCleanup(false);
        burstLayer->addChild(m_particle, 0);
    }
    OnActivated();
}

void Pickable::setPosition(const engine::CCPoint& position) {
    // In flight the sensor is off and nothing can touch it: only the node and the sprite move (the
    // body is placed again when the pool hands the object out next).
    if (m_flying)
        GameObject::setPosition(position);
    else
        PhysicsObject::setPosition(position);
    if (m_sensorPending) ApplySensor();
    if (!m_firstPositionSet) {
        m_firstPosition = position;
        m_firstPositionSet = true;
    }
    if (m_sprite != nullptr) {
        const engine::CCPoint local = m_context ? m_context->point : engine::CCPoint(0.0f, 0.0f);
        m_sprite->setPosition(engine::CCPoint(position.x + local.x - m_firstPosition.x,
                                              position.y + local.y - m_firstPosition.y));
    }
}

void Pickable::ApplySensor() {
    m_sensorPending = false;
    if (m_entity) m_entity->SetActive(m_entity->IsActive());
}

void Pickable::OnBeginContact(PhxEntity*, b2Contact*) { Collect(); }

void Pickable::Collect() {
    if (m_collected) return;
    if (m_particle != nullptr) {
        m_particle->resetSystem();
        m_particle->setPosition(getPosition());
    }
    OnCollected();
    m_collected = true;
}

void Pickable::FlyTo(const engine::CCPoint& target) {
    if (m_collected) return;
    if (!m_flying) {
        m_flyStart = getPosition();
        m_flyElapsed = 0.0f;
        m_flying = true;
        m_flyDuration = kFlightSeconds;
        m_hoverAmplitude = 0.0f;
        if (m_sprite != nullptr) m_sprite->stopAllActions();
        m_sensorPending = false;
        if (m_entity) m_entity->SetActive(false);  // no contact during the flight
    }
    m_flyTarget = target;
}

void Pickable::UpdateFlight(float dt) {
    if (!m_flying) return;
    if (m_flyElapsed > m_flyDuration) {
        Collect();
        m_flying = false;
    } else {
        const float t = m_flyElapsed / m_flyDuration;
        setPosition(engine::CCPoint(m_flyStart.x + (m_flyTarget.x - m_flyStart.x) * t,
                                    m_flyStart.y + (m_flyTarget.y - m_flyStart.y) * t));
    }
    m_flyElapsed += dt;
}

void Pickable::OnRemove() {
    if (getParent() != nullptr) removeFromParentAndCleanup(false);
    m_sensorPending = false;
    if (m_entity) m_entity->SetActive(false);  // back in stock, out of reach
    if (m_particle != nullptr && m_particle->getParent() != nullptr) m_particle->removeFromParentAndCleanup(false);
    PickableFactory::Instance()->Release(this);
}

void Pickable::Deactivate() {
    if (m_particle == nullptr) return;
    if (m_particle->getParent() != nullptr) m_particle->removeFromParentAndCleanup(true);
    m_particle->unscheduleAllSelectors();
    m_particle->release();
    m_particle = nullptr;
}

}  // namespace game
