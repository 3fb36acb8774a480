/*
 * Makes a sprite from one fixed frame and starts an endless pulse on it.
 */
#include "Game/Shop/SaleBadge.h"

#include "Game/Assets/TextureManager.h"

namespace game {

SaleBadge* SaleBadge::create(const engine::CCPoint& position) {
    engine::CCSpriteFrame* frame = TextureManager::Instance().GetSpriteFrame(kFrame);
    auto* badge = new SaleBadge();
    if (frame == nullptr || !badge->init(frame, position)) {
        delete badge;
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

bool SaleBadge::init(engine::CCSpriteFrame* frame, const engine::CCPoint& position) {
    if (!initWithSpriteFrame(frame)) return false;
    setPosition(position);
    // Up to 1.02 in 0.2 s and down to 0.98 in 0.4 s, 0.6 s a cycle. The targets are absolute, so
    // the size does not drift, and a scale set by the owner is overridden.
    runAction(engine::CCRepeatForever::create(engine::CCSequence::create(
        engine::CCEaseSineIn::create(engine::CCScaleTo::create(0.2f, 1.02f)),
        engine::CCEaseSineIn::create(engine::CCScaleTo::create(0.4f, 0.98f)), nullptr)));
    return true;
}

}  // namespace game
