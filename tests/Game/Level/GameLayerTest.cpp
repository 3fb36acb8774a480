// The gameplay layer: the frame time it hands the level, touches that follow the game
// controller's pause counter, its place in the pause registry while on the stage, and touches
// passed on to the swipe tracker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Environments/BackgroundLayer.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Level/LevelFixture.h"

using namespace game;

namespace {

// A level that only writes down the frame times it is given.
class RecordingLevel : public LevelBase {
public:
    static RecordingLevel* create() {
        auto* level = new RecordingLevel();
        level->init();
        level->autorelease();
        return level;
    }
    BackgroundLayer* CreateBackground() override { return nullptr; }
    void Update(float dt) override { frames.push_back(dt); }
    std::vector<float> frames;

private:
    RecordingLevel() : LevelBase(LevelForest, nullptr) {}
};

class RecordingInput : public IHeroInput {
public:
    void Reset() override {}
    void Update(float) override {}
    void OnSwipe(SwipeDirection direction) override {
        calls.push_back("swipe" + std::to_string(static_cast<int>(direction)));
    }
    void OnTap(const engine::CCPoint&) override { calls.push_back("tap"); }
    void OnHoldBegan() override { calls.push_back("hold"); }
    void OnHoldEnded() override { calls.push_back("release"); }
    void OnTouchMoved(const engine::CCPoint&) override { calls.push_back("move"); }
    std::vector<std::string> calls;
};

class GameLayerTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        m_level = RecordingLevel::create();
        m_level->retain();
        m_layer = GameLayer::create(m_level);
        ASSERT_NE(m_layer, nullptr);
        m_layer->retain();
        // The controller stands at the front of the registry, as a level's load puts it.
        PauseRegistry::Instance().Add(&GameController::Instance(), true);
    }
    void TearDown() override {
        if (m_layer->getParent() != nullptr) m_layer->removeFromParentAndCleanup(true);
        m_layer->release();
        m_level->release();
        PauseRegistry::Instance().Remove(&GameController::Instance());
        while (GameController::Instance().GetPauseCounter() > 0) GameController::Instance().Resume();
        GameController::Instance().SetHeroInput(nullptr);
        SwipeTracker::Instance().Reset();
        LevelTest::TearDown();
    }
    // The layer goes on the stage in a running scene.
    void Enter() {
        engine::CCScene* scene = engine::CCScene::create();
        director()->runWithScene(scene);
        step();
        scene->addChild(m_layer);
    }

    RecordingLevel* m_level = nullptr;
    GameLayer* m_layer = nullptr;
};

TEST_F(GameLayerTest, TheLevelGetsTheFrameTimeLimitedToAThirtiethOfASecond) {
    const struct {
        float frame, expected;
    } cases[] = {{0.1f, 0.033333335f}, {0.016f, 0.016f}, {1.f / 30.f, 0.033333335f}};
    for (const auto& c : cases) {
        m_level->frames.clear();
        m_layer->update(c.frame);
        ASSERT_EQ(m_level->frames.size(), 1u);
        EXPECT_FLOAT_EQ(m_level->frames[0], c.expected) << c.frame;
    }
}

TEST_F(GameLayerTest, TouchesFollowThePauseCounterWhileTheLayerIsOnTheStage) {
    GameController& controller = GameController::Instance();
    controller.Pause();
    Enter();  // entering while paused
    EXPECT_FALSE(m_layer->isTouchEnabled());
    PauseRegistry& registry = PauseRegistry::Instance();
    registry.ResumeAll();  // the controller goes first: the layer finds the counter at 0
    EXPECT_TRUE(m_layer->isTouchEnabled());

    registry.PauseAll();
    registry.PauseAll();
    EXPECT_FALSE(m_layer->isTouchEnabled());
    registry.ResumeAll();
    EXPECT_FALSE(m_layer->isTouchEnabled());  // one pause is still on
    registry.ResumeAll();
    EXPECT_TRUE(m_layer->isTouchEnabled());

    // Off the stage the registry no longer reaches it.
    m_layer->removeFromParentAndCleanup(true);
    registry.PauseAll();
    EXPECT_TRUE(m_layer->isTouchEnabled());
    registry.ResumeAll();
}

TEST_F(GameLayerTest, ATouchReachesTheSwipeTrackerAsItBeganMovedAndEnded) {
    RecordingInput input;
    GameController::Instance().SetHeroInput(&input);
    SwipeTracker::Instance().SetEnabled(true);
    SwipeTracker::Instance().Reset();
    input.calls.clear();
    auto* touch = new engine::CCTouch();
    engine::CCSet* set = engine::CCSet::create();
    set->addObject(touch);
    touch->setTouchInfo(1, 100.f, 200.f);
    m_layer->ccTouchesBegan(set, nullptr);
    touch->setTouchInfo(1, 100.f, 100.f);  // 100 points up
    m_layer->ccTouchesMoved(set, nullptr);
    m_layer->ccTouchesEnded(set, nullptr);
    touch->release();
    EXPECT_EQ(input.calls, (std::vector<std::string>{"swipe3", "move"}));
}

}  // namespace
