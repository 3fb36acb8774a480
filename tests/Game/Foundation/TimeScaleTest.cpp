/*
 * Checks the ramp that leads the game's speed to a target and writes it into the engine scheduler
 * on each update, with 0.95 as normal speed. The scheduler belongs to the shared director, so the
 * fixture sets it back to 1 after each test; otherwise a slowed clock would leak into the tests
 * that follow.
 */
#include "Game/Foundation/TimeScale.h"

#include <gtest/gtest.h>

#include "Engine/engine.h"

namespace {

float SchedulerScale() { return engine::CCDirector::sharedDirector()->getScheduler()->getTimeScale(); }

class TimeScaleTest : public ::testing::Test {
protected:
    void SetUp() override { m_scale.Reset(); }
    void TearDown() override { engine::CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.f); }
    game::TimeScale m_scale;
};

TEST_F(TimeScaleTest, ResetWritesTheNormalSpeed) {
    m_scale.SetTarget(0.3f, 0);
    m_scale.Pause();
    m_scale.Reset();
    // Reset must clear the pause as well as the target; the scheduler sees the result only through
    // an update.
    m_scale.Update(1.f / 60);
    EXPECT_FLOAT_EQ(SchedulerScale(), 0.95f);
    EXPECT_TRUE(m_scale.IsNormal());
    EXPECT_FALSE(m_scale.IsPaused());
}

TEST_F(TimeScaleTest, RampSnapsOntoTheTargetOnTheTwelfthFrame) {
    m_scale.SetTarget(0.2f, 0.2f);
    // (0.2 - 0.95) / 0.2 s is -3.75 per second, or -0.0625 for a frame of 1/60 s.
    EXPECT_FLOAT_EQ(m_scale.GetRate(), -3.75f);
    int frames = 0;
    while (m_scale.GetRate() != 0.f && frames < 100) {
        m_scale.Update(1.f / 60);
        ++frames;
        if (frames == 1) {
            EXPECT_NEAR(m_scale.GetScale(), 0.95f - 0.0625f, 1e-5f);
        }
    }
    // 0.75 / 0.0625 is 12 frames. The rate drops to 0 on arrival, which ends the loop; the limit
    // of 100 only stops a ramp that never arrives.
    EXPECT_EQ(frames, 12);
    EXPECT_FLOAT_EQ(m_scale.GetScale(), 0.2f);
    EXPECT_FLOAT_EQ(SchedulerScale(), 0.2f);
}

TEST_F(TimeScaleTest, ZeroOrNegativeDurationChangesAtOnce) {
    for (float duration : {0.f, -1.f}) {
        m_scale.Reset();
        m_scale.SetTarget(0.5f, duration);
        EXPECT_FLOAT_EQ(m_scale.GetScale(), 0.5f);
        EXPECT_FLOAT_EQ(m_scale.GetRate(), 0.f);
        m_scale.Update(1.f / 60);
        EXPECT_FLOAT_EQ(SchedulerScale(), 0.5f);
    }
}

TEST_F(TimeScaleTest, PausedWritesNormalSpeedWhileTheRampGoesOn) {
    m_scale.SetTarget(0.2f, 0.2f);
    m_scale.Pause();
    // The pause changes what is written, not the ramp: five frames lead to 0.6375 unseen, and the
    // first one after resuming writes 0.575.
    for (int i = 0; i < 5; ++i) m_scale.Update(1.f / 60);
    EXPECT_FLOAT_EQ(SchedulerScale(), 0.95f);
    EXPECT_NEAR(m_scale.GetScale(), 0.95f - 5 * 0.0625f, 1e-4f);
    m_scale.Resume();
    m_scale.Update(1.f / 60);
    EXPECT_NEAR(SchedulerScale(), 0.95f - 6 * 0.0625f, 1e-4f);
}

TEST_F(TimeScaleTest, IsNormalBand) {
    struct Case {
        float scale;
        bool normal;
    };
    // The band is open at both ends: 0.9 and 1.0 themselves are not normal.
    for (Case c : {Case{0.9001f, true}, Case{0.9999f, true}, Case{0.95f, true}, Case{0.9f, false},
                   Case{1.0f, false}, Case{0.2f, false}}) {
        m_scale.SetTarget(c.scale, 0);
        EXPECT_EQ(m_scale.IsNormal(), c.normal) << c.scale;
    }
}

TEST_F(TimeScaleTest, NoDelayedChangeIsQueued) {
    m_scale.Update(1.f);
    EXPECT_EQ(m_scale.GetDelay(), 0.f);
    EXPECT_EQ(m_scale.GetDelayRange(), 0.f);
}

}  // namespace
