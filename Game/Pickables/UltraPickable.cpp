/*
 * Keeps a light sprite, an optional icon sprite and their action lists retained from init until
 * ReleaseSprites. init builds the actions once; every onEnter wraps them in a fresh endless repeat
 * and shifts its phase. OnActivated puts the icon on the context's layer, and OnCollected just
 * hides both sprites. Deactivate and the destructor give everything back through the same release,
 * which nulls the pointers and empties the lists, so the second of them finds nothing left.
 */
#include "Game/Pickables/UltraPickable.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Progress/RunStatistics.h"

namespace game {
namespace {

// RunForever sets this tag and InnerOf looks the action up by it, so both must use the same value.
constexpr int kHoverTag = 0x7531;  // the repeat-forever of the hover and pulse

// The second move undoes the first, so endless repeats do not drift. With 5 points and 1.5 s, one
// cycle takes 3 s and ends where it began.
engine::CCFiniteTimeAction* Hover(float amplitude, float halfSeconds) {
    return engine::CCSequence::createWithTwoActions(
        engine::CCEaseSineInOut::create(engine::CCMoveBy::create(halfSeconds, engine::CCPoint(0.0f, amplitude))),
        engine::CCEaseSineInOut::create(engine::CCMoveBy::create(halfSeconds, engine::CCPoint(0.0f, -amplitude))));
}

// The action a node runs for a list: a repeat-forever of the spawn of them all, or of the one.
engine::CCActionInterval* InnerOf(engine::CCNode* node) {
    auto* forever = dynamic_cast<engine::CCRepeatForever*>(node->getActionByTag(kHoverTag));
    return forever != nullptr ? forever->getInnerAction() : nullptr;
}

}  // namespace

UltraPickable::UltraPickable(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context)
    : Pickable(descriptor, context) {}

UltraPickable::~UltraPickable() { ReleaseSprites(); }

bool UltraPickable::init() {
    if (!Pickable::init()) return false;
    m_sprite = TextureManager::Instance().CreateSprite(m_lightSpriteName, 1);
    if (m_sprite != nullptr) m_sprite->retain();
    if (!m_spriteName.empty()) {
        m_iconSprite = TextureManager::Instance().CreateSprite(m_spriteName, 1);
        if (m_iconSprite != nullptr) m_iconSprite->retain();
    }
    m_hoverAmplitude = kHoverAmplitude;
    m_spriteActions.push_back(Hover(m_hoverAmplitude, kHoverHalfSeconds));
    m_iconActions.push_back(Hover(m_hoverAmplitude, kHoverHalfSeconds));
    // Two pulses of 0.75 + 0.75 s last 3 s, exactly one hover cycle. The spawn of both therefore
    // ends with neither part waiting for the other.
    m_spriteActions.push_back(engine::CCRepeat::create(
        engine::CCSequence::createWithTwoActions(engine::CCScaleTo::create(kPulseHalfSeconds, kPulseScale),
                                                 engine::CCScaleTo::create(kPulseHalfSeconds, 1.0f)),
        2));
    // The engine's create functions return autoreleased objects; without a retain the actions
    // would be gone before onEnter runs them.
    for (engine::CCFiniteTimeAction* action : m_spriteActions) action->retain();
    for (engine::CCFiniteTimeAction* action : m_iconActions) action->retain();
    return true;
}

void UltraPickable::RunForever(engine::CCNode* node, const std::vector<engine::CCFiniteTimeAction*>& actions) {
    // Without this a second entry would add another hover to the running one and move the node
    // twice as far.
    node->stopAllActions();
    node->setVisible(true);
    engine::CCActionInterval* inner = nullptr;
    if (actions.size() >= 2) {
        engine::CCArray* list = engine::CCArray::create();
        for (engine::CCFiniteTimeAction* action : actions) list->addObject(action);
        inner = engine::CCSpawn::create(list);
    } else if (actions.size() == 1) {
        inner = dynamic_cast<engine::CCActionInterval*>(actions.front());
    }
    // An empty list leaves the node visible and still.
    if (inner == nullptr) return;
    engine::CCRepeatForever* forever = engine::CCRepeatForever::create(inner);
    forever->setTag(kHoverTag);
    node->runAction(forever);
}

void UltraPickable::onEnter() {
    Pickable::onEnter();
    if (m_sprite != nullptr) RunForever(m_sprite, m_spriteActions);
    if (m_iconSprite != nullptr) RunForever(m_iconSprite, m_iconActions);
    // One phase for both sprites, so they stay in step; different power-ups hover out of step.
    const float phase = Random::Float(0.0f, 1.0f);
    for (engine::CCNode* node : {static_cast<engine::CCNode*>(m_sprite), static_cast<engine::CCNode*>(m_iconSprite)}) {
        if (node == nullptr) continue;
        if (engine::CCActionInterval* inner = InnerOf(node)) {
            // An interval action's first step only sets its elapsed time to zero and ignores the
            // amount, so the phase needs a second step to count.
            inner->step(0.0f);
            inner->step(phase);
        }
    }
}

void UltraPickable::setPosition(const engine::CCPoint& position) {
    Pickable::setPosition(position);
    if (m_iconSprite != nullptr && m_context) m_iconSprite->setPosition(m_context->point);
}

void UltraPickable::OnActivated() {
    if (m_iconSprite != nullptr && m_context && m_context->layer != nullptr) {
        // The engine refuses to add a node that still has a parent. Passing false keeps the icon's
        // actions.
        if (m_iconSprite->getParent() != nullptr) m_iconSprite->removeFromParentAndCleanup(false);
        m_context->layer->AddSprite(m_iconSprite, 3, 1);
    }
}

void UltraPickable::Deactivate() {
    Pickable::Deactivate();
    ReleaseSprites();
}

void UltraPickable::ReleaseSprites() {
    for (engine::CCSprite** sprite : {&m_sprite, &m_iconSprite}) {
        if (*sprite == nullptr) continue;
        // Passing true also stops the sprite's actions. The parent's reference goes first, then
        // the one taken in init.
        if ((*sprite)->getParent() != nullptr) (*sprite)->removeFromParentAndCleanup(true);
        (*sprite)->release();
        *sprite = nullptr;
    }
    for (auto* list : {&m_spriteActions, &m_iconActions}) {
        for (engine::CCFiniteTimeAction* action : *list) action->release();
        list->clear();
    }
}

void UltraPickable::OnCollected() {
    RunStatistics::Instance().OnBonusPicked();
    if (m_sprite != nullptr) m_sprite->setVisible(false);
    if (m_iconSprite != nullptr) m_iconSprite->setVisible(false);
}

}  // namespace game
