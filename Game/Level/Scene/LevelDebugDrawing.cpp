/*
 * Keeps one debug layer and hangs it in the scene at a depth chosen by the mode. SetUp and SetMode
 * both end in Place; before SetUp has made the layer, a mode is merely stored.
 */
#include "Game/Level/Scene/LevelDebugDrawing.h"

#include "Game/Physics/DebugLayer.h"

namespace game {

LevelDebugDrawing::~LevelDebugDrawing() {
    if (m_layer != nullptr) m_layer->release();
}

void LevelDebugDrawing::SetUp() {
    if (m_layer == nullptr) {
        m_layer = DebugLayer::create();
        // This reference keeps the layer alive while Place has it detached from the scene.
        if (m_layer != nullptr) m_layer->retain();
    }
    Place();
}

void LevelDebugDrawing::SetMode(int mode) {
    m_mode = mode;
    Place();
}

void LevelDebugDrawing::Follow(const engine::CCPoint& camera) {
    // Only x is negated: a camera at (30, 12) puts the layer at (-30, 12).
    if (m_layer != nullptr) m_layer->setPosition(engine::CCPoint(-camera.x, camera.y));
}

void LevelDebugDrawing::Remove() {
    if (m_layer == nullptr) return;
    m_layer->removeFromParentAndCleanup(true);
    m_layer->release();
    // Cleared so that the destructor does not release again and a later SetUp makes a new layer.
    m_layer = nullptr;
}

void LevelDebugDrawing::Place() {
    if (m_layer == nullptr) return;
    if (m_layer->getParent() == nullptr) m_scene.addChild(m_layer, kOverEverythingZ);
    if (m_mode == 0) {
        m_layer->setVisible(false);
        return;
    }
    m_layer->setVisible(true);
    // Taken out and added again so that the new depth applies; passing false keeps its actions and
    // schedules.
    m_layer->removeFromParentAndCleanup(false);
    m_scene.addChild(m_layer, m_mode == 1 ? kOverBackgroundZ : kOverEverythingZ);
}

}  // namespace game
