#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
