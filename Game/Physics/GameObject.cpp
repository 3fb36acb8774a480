/*
 * Keeps an engine node and its separately drawn sprite in step, and tells whether the object is
 * still in view. Position, flip and scale changes go to the node first and then to the sprite if
 * there is one, so an object without a sprite works too. setContentSize must run before the view
 * tests mean anything, because they compare the node's world origin with the rectangle it stores.
 */
#include "Game/Physics/GameObject.h"

#include <cmath>

#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

int g_nextObjectId = 0;  // never reset: ids are unique for the program's life

}  // namespace

GameObject::GameObject(BatchNodeLayer* layer) : m_id(g_nextObjectId++), m_layer(layer) {}

GameObject::~GameObject() {
    m_destroyed = true;
    m_sprite = nullptr;  // the batch node owns it
}

void GameObject::setPosition(const engine::CCPoint& position) {
    CCNode::setPosition(position);
    if (m_sprite != nullptr)
        m_sprite->setPosition(engine::CCPoint(position.x + m_spriteOffset.x, position.y + m_spriteOffset.y));
}

void GameObject::setContentSize(const engine::CCSize& size) {
    CCNode::setContentSize(size);
    const engine::CCSize window = ScreenUtils::GetScreenSize();
    // For a 480x320 window and a 40x30 object the origin is (-40, -30) and the size 520x350, so
    // the right and top edges stay at 480 and 320.
    m_visibleRect = engine::CCRect(-size.width, -size.height, window.width + size.width, window.height + size.height);
}

void GameObject::onExit() { CCNode::onExit(); }

void GameObject::SetFlipped(bool flipped) {
    if (flipped == m_flipped) return;
    m_flipped = flipped;
    // The sign is applied to the absolute scale, so the size survives repeated flips: 0.5 becomes
    // -0.5, then 0.5 again.
    setScaleX(std::fabs(getScaleX()) * (flipped ? -1.0f : 1.0f));
    if (m_sprite != nullptr) {
        m_sprite->setFlipX(flipped);
        m_sprite->setScaleX(getScaleX() * m_spriteScale);
    }
}

void GameObject::SetSpriteScale(float scale) {
    m_spriteScale = scale;
    if (m_sprite == nullptr) return;
    m_sprite->setScaleX(getScaleX() * scale);
    m_sprite->setScaleY(scale);
}

void GameObject::OnRemove() {
    if (m_sprite == nullptr) return;
    m_sprite->removeFromParentAndCleanup(true);
    // Removal may free the sprite; with the pointer cleared, later moves skip it and a second call
    // does nothing.
    m_sprite = nullptr;
}

bool GameObject::IsOnScreen() {
    const engine::CCPoint p = convertToWorldSpace(engine::CCPoint(0.0f, 0.0f));
    const engine::CCRect& r = m_visibleRect;
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
}

bool GameObject::CanBeRemoved() {
    // Strictly less, so an object exactly on the left edge still counts as on screen and stays.
    return convertToWorldSpace(engine::CCPoint(0.0f, 0.0f)).x < m_visibleRect.origin.x;
}

std::string GameObject::Describe() const {
    return "GameObject: " + GetName() + " with id: " + StringUtils::IntToString(m_id);
}

}  // namespace game
