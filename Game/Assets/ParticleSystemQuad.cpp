/*
 * Adapts the engine's quad particle system to scrolling layers and to the game's batches. Updates
 * are scheduled on entering the stage and unscheduled on leaving it. A change of visibility moves
 * a batched system into or out of the batch remembered by setBatchNode.
 */
#include "Game/Assets/ParticleSystemQuad.h"

#include "Game/Assets/ParticleBatchNode.h"

namespace game {

ParticleSystemQuad* ParticleSystemQuad::create(const char* plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        engine::CCLog("ParticleSystemQuad: %s cannot be read as a particle description", plistFile ? plistFile : "");
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

void ParticleSystemQuad::onEnter() {
    CCParticleSystemQuad::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::onExit() {
    CCParticleSystemQuad::onExit();
    unscheduleUpdate();
}

void ParticleSystemQuad::setBatchNode(engine::CCParticleBatchNode* batchNode) {
    CCParticleSystemQuad::setBatchNode(batchNode);
    // A null batch leaves m_gameBatch as it was, so a system taken out while hidden still knows
    // where to return.
    if (batchNode != nullptr) m_gameBatch = dynamic_cast<ParticleBatchNode*>(batchNode);
}

void ParticleSystemQuad::setVisible(bool visible) {
    if (m_gameBatch != nullptr && visible != isVisible()) {
        retain();  // leaving the batch may drop its last reference for a moment
        m_gameBatch->SetChildVisible(visible, this);
        CCParticleSystemQuad::setVisible(visible);
        release();
        return;
    }
    CCParticleSystemQuad::setVisible(visible);
}

engine::CCPoint ParticleSystemQuad::freePositionOrigin() {
    if (referenceNode == nullptr) return convertToWorldSpace(engine::CCPoint(0.f, 0.f));
    const engine::CCPoint position = referenceNode->getPosition();
    const float scaleX = referenceNode->getScaleX();
    const float scaleY = referenceNode->getScaleY();
    // With the node scrolled to (-300, 0) and the system at (50, 20) inside it, under
    // untransformed parents, the origin comes out as (50, 20) instead of (-250, 20).
    referenceNode->setPosition(engine::CCPoint(0.f, 0.f));
    referenceNode->setScale(1.0f);
    const engine::CCPoint origin = convertToWorldSpace(engine::CCPoint(0.f, 0.f));
    referenceNode->setPosition(position);
    referenceNode->setScaleX(scaleX);
    referenceNode->setScaleY(scaleY);
    return origin;
}

}  // namespace game
