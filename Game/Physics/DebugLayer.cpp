#include "Game/Physics/DebugLayer.h"

#include "Game/Physics/PhysicsWorld.h"

namespace game {

DebugLayer* DebugLayer::create() {
    auto* layer = new DebugLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DebugLayer::~DebugLayer() {
    // The world keeps a plain pointer to the draw: take it back before the draw goes.
    if (m_debugDraw && PhysicsWorld::GetDebugDraw() == m_debugDraw.get()) PhysicsWorld::SetDebugDraw(nullptr);
}

bool DebugLayer::init() {
    if (!CCLayer::init()) return false;
    if (m_debugDraw && PhysicsWorld::GetDebugDraw() == m_debugDraw.get()) PhysicsWorld::SetDebugDraw(nullptr);
    m_debugDraw = std::make_unique<GLESDebugDraw>();
    m_debugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    Attach();
    return true;
}

void DebugLayer::Attach() {
    PhysicsWorld::SetDebugDraw(m_debugDraw.get());
    m_attachedGeneration = PhysicsWorld::Generation();
}

void DebugLayer::draw() {
    CCLayer::draw();
    if (!m_debugDraw) return;
    // A level's world replaces the one the layer was made with: draw the current one.
    if (m_attachedGeneration != PhysicsWorld::Generation() || PhysicsWorld::GetDebugDraw() != m_debugDraw.get())
        Attach();
    engine::Renderer* renderer = engine::Renderer::current();
    if (renderer == nullptr) return;
    renderer->pushMatrix();
    PhysicsWorld::World()->DebugDraw();
    renderer->popMatrix();
}

}  // namespace game
