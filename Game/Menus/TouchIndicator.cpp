/*
 * Builds the marker's two sprites and hands the pulse to a repeating action on the ring, so the
 * node needs no per-frame update; a missing picture leaves out its sprite without failing init.
 */
#include "Game/Menus/TouchIndicator.h"

#include "Game/Assets/TextureManager.h"

namespace game {

namespace {
constexpr float kPulseSeconds = 0.8f;
constexpr float kRingScale = 3.0f;
}  // namespace

TouchIndicator* TouchIndicator::create() {
    auto* indicator = new TouchIndicator();
    if (!indicator->init()) {
        delete indicator;
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

bool TouchIndicator::init() {
    if (!engine::CCNodeRGBA::init()) return false;
    TextureManager& textures = TextureManager::Instance();
    if (engine::CCSprite* dot = textures.CreateSprite("tutorial_touch_dot.png", 1)) addChild(dot, 3);
    m_ring = textures.CreateSprite("tutorial_touch_circle.png", 1);
    if (m_ring != nullptr) {
        addChild(m_ring, 2);
        RestartRing();
        // One round lasts 0.8 s: the ring grows from scale 0 to 3 while it fades out. CCScaleTo
        // starts from the current scale, so without RestartRing the next round would stay at 3.
        m_ring->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
            engine::CCSpawn::createWithTwoActions(engine::CCFadeOut::create(kPulseSeconds),
                                                  engine::CCScaleTo::create(kPulseSeconds, kRingScale)),
            engine::CCCallFunc::create([this] { RestartRing(); }))));
    }
    setCascadeOpacityEnabled(true);
    return true;
}

void TouchIndicator::RestartRing() {
    m_ring->setScale(0);
    m_ring->setOpacity(255);
}

}  // namespace game
