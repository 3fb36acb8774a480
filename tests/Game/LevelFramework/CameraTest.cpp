#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

class CameraTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // 480 x 320: scale 1
        m_camera = Camera::create();
        m_camera->retain();
        m_camera->setPosition(100, 50);
    }
    void TearDown() override {
        m_camera->release();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    Camera* m_camera = nullptr;
};

TEST_F(CameraTest, OnlySourcesInTheVisibleRangeShake) {
    struct Case {
        float sourceX;
        bool shakes;
    };
    const Case cases[] = {{100.f, true}, {600.f, true}, {99.99f, false}, {600.05f, false}};
    for (const Case& c : cases) {
        Camera* camera = Camera::create();
        camera->setPosition(100, 50);
        camera->Shake(0.2f, engine::CCPoint(c.sourceX, 0), 3.f);
        EXPECT_EQ(camera->IsShaking(), c.shakes) << c.sourceX;
    }
}

TEST_F(CameraTest, ShakeOscillatesAndLeavesItsLastOffset) {
    const float dt = 0.0166f;
    m_camera->Shake(0.f, engine::CCPoint(200, 0), 5.f);
    m_camera->UpdateShake(dt);  // duration 0: ends at once, nothing moves
    EXPECT_FALSE(m_camera->IsShaking());
    EXPECT_FLOAT_EQ(m_camera->getPositionY(), 50.f);

    m_camera->Shake(0.03f, engine::CCPoint(200, 0), 5.f);
    m_camera->UpdateShake(dt);  // sin(0) = 0
    EXPECT_FLOAT_EQ(m_camera->getPositionY(), 50.f);
    m_camera->UpdateShake(dt);
    const float offset = std::sin(dt * 100.f) * 5.f;
    EXPECT_FLOAT_EQ(m_camera->getPositionY(), 50.f - offset);
    m_camera->UpdateShake(dt);  // elapsed reached the duration: stops, the offset stays
    EXPECT_FALSE(m_camera->IsShaking());
    EXPECT_FLOAT_EQ(m_camera->getPositionY(), 50.f - offset);

    // A new shake's first step gives the old offset back; a restart keeps what is applied.
    m_camera->Shake(1.f, engine::CCPoint(200, 0), 2.f);
    m_camera->UpdateShake(dt);
    EXPECT_FLOAT_EQ(m_camera->getPositionY(), 50.f);
    m_camera->UpdateShake(dt);
    const float second = std::sin(dt * 100.f) * 2.f;
    m_camera->Shake(1.f, engine::CCPoint(200, 0), 4.f);
    m_camera->UpdateShake(dt);
    EXPECT_FLOAT_EQ(m_camera->getPositionY(), 50.f);  // offset 0 again, the old one given back
    EXPECT_NE(second, 0.f);
}

// With a long enough step the camera's x lands on the mean of the targets it keeps: the last 20,
// oldest first, also once the history has come round several times; Clear forgets them.
TEST_F(CameraTest, FollowTakesTheMeanOfTheLastTwentyTargets) {
    CameraFollow follow;
    std::vector<float> targets;
    auto mean = [&] {
        const size_t from = targets.size() > CameraFollow::HistorySize ? targets.size() - CameraFollow::HistorySize : 0;
        float sum = 0.f;
        for (size_t i = from; i < targets.size(); ++i) sum += targets[i];
        return sum / static_cast<float>(targets.size() - from);
    };
    const engine::CCPoint anchor(40.f, 0.f);
    for (int i = 1; i <= 47; ++i) {
        const float x = static_cast<float>((i * 37) % 23) * 13.5f + static_cast<float>(i) * 3.f;
        targets.push_back(x - anchor.x);
        follow.Follow(m_camera, engine::CCPoint(x, 0.f), anchor, CharStateMove, 0, 1e6f);
        ASSERT_EQ(m_camera->getPositionX(), mean()) << i;
    }
    follow.Clear();
    targets.clear();
    targets.push_back(500.f - anchor.x);
    follow.Follow(m_camera, engine::CCPoint(500.f, 0.f), anchor, CharStateMove, 0, 1e6f);
    EXPECT_EQ(m_camera->getPositionX(), mean());
}

}  // namespace
