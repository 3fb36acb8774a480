#pragma once
// The layer of a running level that drives the level's frame and receives its touches. Each
// frame it limits the frame time to 1/30 s, advances the time scale and calls the level's update;
// every touch goes to the swipe tracker. While on the stage it stands at the back of the pause
// registry and has touches only while the game controller is not paused.
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Foundation/IPauseable.h"

namespace game {

class LevelBase;

class GameLayer : public BatchNodeLayer, public IPauseable {
public:
    static constexpr float kMaxFrameTime = 1.f / 30.f;  // seconds
    static constexpr int kUpdatePriority = 1;

    // Autoreleased, or null when the layer cannot be initialised. The level is not retained.
    static GameLayer* create(LevelBase* level);
    // A layer freed without leaving the stage (the program ends mid-run) leaves no entry behind.
    ~GameLayer() override;

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void ccTouchesBegan(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesMoved(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesEnded(engine::CCSet* touches, engine::CCEvent* event) override;
    void ccTouchesCancelled(engine::CCSet* touches, engine::CCEvent* event) override;

    // Both re-read the game controller's pause counter: touches only while it is 0.
    void Pause() override;
    void Resume() override;

    LevelBase* GetLevel() const { return m_level; }

private:
    explicit GameLayer(LevelBase* level) : m_level(level) {}
    void UpdateTouchEnabled();

    LevelBase* m_level;
};

}  // namespace game
