/*
 * Passes the engine's frame and touch callbacks on to the running level. Each frame limits its
 * time, then advances the time scale, then updates the level; touches go through the base layer
 * before the swipe tracker. Entering the stage registers the layer for pauses, and leaving it or
 * being destroyed takes it out again.
 */
#include "Game/Level/Scene/GameLayer.h"

#include <algorithm>

#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/TimeScale.h"

namespace game {

GameLayer* GameLayer::create(LevelBase* level) {
    auto* layer = new GameLayer(level);
    if (!layer->init()) {
        // Not yet autoreleased at this point, so a failed layer has to be deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameLayer::init() {
    if (!BatchNodeLayer::init()) return false;
    scheduleUpdateWithPriority(kUpdatePriority);
    setTouchEnabled(true);
    return true;
}

GameLayer::~GameLayer() { PauseRegistry::Instance().Remove(this); }

void GameLayer::update(float dt) {
    // A frame of 0.1 s counts as 0.033 s. LevelBase::Update ignores the value and advances by its
    // own fixed step, so the limit acts on the time scale.
    dt = std::min(dt, kMaxFrameTime);
    TimeScale::Instance().Update(dt);
    if (m_level != nullptr) m_level->Update(dt);
}

void GameLayer::onEnter() {
    BatchNodeLayer::onEnter();
    PauseRegistry::Instance().Add(this, false);
    // The layer may enter while the game is paused, and init has switched touches on regardless,
    // so the counter is read here.
    UpdateTouchEnabled();
}

void GameLayer::onExit() {
    BatchNodeLayer::onExit();
    PauseRegistry::Instance().Remove(this);
}

void GameLayer::Pause() { UpdateTouchEnabled(); }
void GameLayer::Resume() { UpdateTouchEnabled(); }

// Reading the counter instead of toggling copes with nested pauses: going from 2 to 1 leaves
// touches off.
void GameLayer::UpdateTouchEnabled() { setTouchEnabled(GameController::Instance().GetPauseCounter() < 1); }

void GameLayer::ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) {
    BatchNodeLayer::ccTouchesBegan(touches, event);
    SwipeTracker::Instance().TouchesBegan(touches);
}

void GameLayer::ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) {
    BatchNodeLayer::ccTouchesMoved(touches, event);
    SwipeTracker::Instance().TouchesMoved(touches);
}

void GameLayer::ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) {
    BatchNodeLayer::ccTouchesEnded(touches, event);
    SwipeTracker::Instance().TouchesEnded(touches);
}

void GameLayer::ccTouchesCancelled(engine::CCSet* touches, engine::CCEvent* event) {
    BatchNodeLayer::ccTouchesCancelled(touches, event);
    SwipeTracker::Instance().TouchesCancelled(touches);
}

}  // namespace game
