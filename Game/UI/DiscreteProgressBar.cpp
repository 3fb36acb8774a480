/*
 * Lays out rows of sprites once in init, then shows a value just by switching their visibility.
 * Place decides who owns a sprite, the bar or the shared batch layer, and m_inBatch records that
 * choice. Batched sprites are not children of the bar, so setPosition and setOpacity have to pass
 * changes on to them. SetValue stores the value and UpdatePips applies it to the three rows.
 */
#include "Game/UI/DiscreteProgressBar.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

DiscreteProgressBar* DiscreteProgressBar::create(const DiscreteProgressBarDesc& desc) {
    auto* bar = new DiscreteProgressBar(desc);
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

engine::CCSprite* DiscreteProgressBar::Place(const std::string& frame, const engine::CCPoint& at, int batchZ,
                                             int ownZ) {
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(frame, 1);
    if (sprite == nullptr) return nullptr;
    sprite->setPosition(at);
    if (m_inBatch) {
        m_desc.batchLayer->AddSprite(sprite, batchZ, m_desc.batchLayerZ);
    } else {
        addChild(sprite, ownZ);
    }
    return sprite;
}

std::vector<DiscreteProgressBar::Pip> DiscreteProgressBar::Row(const std::string& frame, int batchZ, int ownZ) {
    std::vector<Pip> row;
    // An empty frame name means the row is not wanted; its loops in UpdatePips then do nothing.
    if (frame.empty()) return row;
    for (int i = 0; i < m_desc.pipCount; ++i) {
        const engine::CCPoint at(m_first + m_step * static_cast<float>(i), 0.f);
        // Pips without a sprite are left out, so code walking a row needs no null check.
        if (engine::CCSprite* sprite = Place(frame, at, batchZ, ownZ)) row.push_back(Pip{sprite, at});
    }
    return row;
}

bool DiscreteProgressBar::init() {
    if (!engine::CCNodeRGBA::init()) return false;
    ScreenUtils::Init();
    // The probe only lends its width and is not added to the tree. If it cannot be made, the width
    // counts as 0 and the step is the scaled spacing alone.
    engine::CCSprite* probe = TextureManager::Instance().CreateSprite(m_desc.filledFrame, 1);
    const float w = probe != nullptr ? probe->getContentSize().width : 0.f;
    m_step = m_desc.spacing * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode) + w;
    // With 3 pips 20 wide and a scaled gap of 5, the step is 25 and the centres lie at -27.5, -2.5
    // and 22.5. The gap after the last pip counts in the row's width.
    m_first = w * 0.5f - 0.5f * static_cast<float>(m_desc.pipCount) * m_step;
    m_inBatch = m_desc.batchLayer != nullptr;
    if (!m_desc.backgroundFrame.empty()) {
        m_background = Place(m_desc.backgroundFrame, engine::CCPoint(0, 0), m_desc.batchBaseZ, 0);
        if (m_background != nullptr) m_backgroundPosition = m_background->getPosition();
    }
    m_empty = Row(m_desc.emptyFrame, m_desc.batchBaseZ + 1, 0);
    m_next = Row(m_desc.nextFrame, m_desc.batchBaseZ + 2, 0);
    m_filled = Row(m_desc.filledFrame, m_desc.batchBaseZ + 3, 1);
    // Runs before the particles exist, so hiding the filled pips for the starting value sets off
    // no burst.
    UpdatePips();
    if (!m_desc.particleFile.empty()) {
        m_particles = ParticleSystemQuad::create(m_desc.particleFile.c_str());
        if (m_particles != nullptr) {
            m_particles->setVisible(false);
            addChild(m_particles, 0);
        }
    }
    return true;
}

void DiscreteProgressBar::SetValue(int value) {
    if (value == m_value) return;
    m_value = value;
    UpdatePips();
}

void DiscreteProgressBar::UpdatePips() {
    for (std::size_t i = 0; i < m_filled.size(); ++i) {
        engine::CCSprite* pip = m_filled[i].sprite;
        const bool was = pip->isVisible();
        const bool now = static_cast<int>(i) < m_value;
        pip->setVisible(now);
        // One particle system serves the whole row. When the value drops from 5 to 2, pips 2, 3
        // and 4 each restart it, and the burst ends up at pip 4.
        if (m_particles != nullptr && was && !now) {
            m_particles->setVisible(true);
            m_particles->resetSystem();
            m_particles->setPosition(m_filled[i].position);
        }
    }
    if (!m_desc.keepEmptyPips) {
        // With value 2, nextBound 4 and 6 pips, pips 0 and 1 are filled, 2 and 3 are next pips,
        // and 4 and 5 are empty.
        const int from = m_desc.nextBound >= 1 ? m_desc.nextBound : m_value;
        for (std::size_t i = 0; i < m_empty.size(); ++i) m_empty[i].sprite->setVisible(static_cast<int>(i) >= from);
    }
    for (std::size_t i = 0; i < m_next.size(); ++i) {
        const int n = static_cast<int>(i);
        m_next[i].sprite->setVisible(m_value <= n && n < m_desc.nextBound);
    }
}

void DiscreteProgressBar::setPosition(const engine::CCPoint& position) {
    engine::CCNodeRGBA::setPosition(position);
    if (!m_inBatch) return;
    // The stored positions are relative to the bar and stay unchanged, so repeated moves do not
    // add up: a pip at -27.5 goes to 72.5 when the bar moves to x 100.
    if (m_background != nullptr) m_background->setPosition(m_backgroundPosition + position);
    for (const std::vector<Pip>* row : {&m_filled, &m_empty, &m_next})
        for (const Pip& pip : *row) pip.sprite->setPosition(pip.position + position);
}

void DiscreteProgressBar::setOpacity(GLubyte opacity) {
    engine::CCNodeRGBA::setOpacity(opacity);
    if (!m_inBatch) return;
    // The background is held as a plain node, so its opacity is reached by a cast, which gives
    // null when there is no background.
    if (auto* background = dynamic_cast<engine::CCRGBAProtocol*>(m_background)) background->setOpacity(opacity);
    for (const std::vector<Pip>* row : {&m_filled, &m_empty, &m_next})
        for (const Pip& pip : *row) pip.sprite->setOpacity(opacity);
}

}  // namespace game
