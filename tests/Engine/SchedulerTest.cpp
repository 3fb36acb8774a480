/*
 * Runs the engine's scheduler and action manager one step() at a time and checks which callbacks
 * ran, in what order and with what time step. Ticker and LogAction write to one shared log, which
 * the fixture empties before each test, and Ticker also keeps the steps it was given. Tests add
 * Tickers to a running scene, schedule them, step the director and compare. A new timer is only
 * armed by its first step and can call back from the second on, so most expectations lag the
 * scheduling by one step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Written by the callbacks in call order. It outlives a single test, so SetUp clears it, and tests
// clear it again after steps that only arm timers.
std::vector<std::string> g_log;

class Ticker : public CCNode {
public:
    static Ticker* create(const std::string& name) { return enginetest::CreateNamed<Ticker>(name); }
    void update(float dt) override {
        g_log.push_back(m_name + ".update");
        m_lastDt = dt;
    }
    void tick(float dt) {
        g_log.push_back(m_name + ".tick");
        m_calls.push_back(dt);
        // The timer is removed from inside its own callback, while the scheduler is still going
        // through its timers.
        if (m_unscheduleSelf) unschedule(schedule_selector(Ticker::tick));
        if (m_scheduleOther) {
            // Cleared before the request, so a tick that runs again does not schedule "other" a
            // second time.
            m_scheduleOther = false;
            scheduleOnce(schedule_selector(Ticker::other), 0);
        }
    }
    void other(float) { g_log.push_back(m_name + ".other"); }
    std::string m_name;
    // No real step is negative, so -1 means that update() has not been called since the value was
    // set.
    float m_lastDt = -1;
    std::vector<float> m_calls;
    bool m_unscheduleSelf = false;
    bool m_scheduleOther = false;
};

// An action that logs each step, to see where the action manager runs in a tick.
class LogAction : public CCActionInterval {
public:
    static LogAction* create() {
        auto* a = new LogAction();
        // Long enough that the action is still running in the step whose log is compared.
        a->initWithDuration(100);
        a->autorelease();
        return a;
    }
    void update(float) override { g_log.push_back("action"); }
};

}  // namespace

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        m_scene = CCScene::create();
        director()->runWithScene(m_scene);
        step();
    }
    Ticker* add(const std::string& name) {
        Ticker* t = Ticker::create(name);
        m_scene->addChild(t);
        return t;
    }
    CCScene* m_scene = nullptr;
};

TEST_F(SchedulerTest, TickOrderActionsThenPrioritiesThenTimers) {
    Ticker* late = add("late");
    Ticker* zeroA = add("zeroA");
    Ticker* neg = add("neg");
    Ticker* zeroB = add("zeroB");
    Ticker* pos2 = add("pos2");
    Ticker* pos1 = add("pos1");
    late->schedule(schedule_selector(Ticker::tick));
    zeroA->schedule(schedule_selector(Ticker::tick));
    // zeroA and zeroB share priority 0, so their order in the log comes from the order of these
    // requests.
    zeroA->scheduleUpdate();
    neg->scheduleUpdateWithPriority(-3);
    zeroB->scheduleUpdate();
    pos2->scheduleUpdateWithPriority(2);
    pos1->scheduleUpdateWithPriority(1);
    pos1->scheduleUpdateWithPriority(5);  // a second request keeps the first priority
    late->runAction(LogAction::create());
    // Arms the two timers. Without this extra step the compared log would lack both tick entries.
    step();
    g_log.clear();
    step();
    // Priorities run as -3, 0, 0, 1, 2. Had the request for 5 taken effect, pos1 would come after
    // pos2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"action", "neg.update", "zeroA.update", "zeroB.update", "pos1.update",
                                               "pos2.update", "late.tick", "zeroA.tick"}));
}

TEST_F(SchedulerTest, TimeScaleReachesEveryConsumer) {
    Ticker* t = add("t");
    t->scheduleUpdate();
    t->schedule(schedule_selector(Ticker::tick));
    CCNode* mover = CCNode::create();
    m_scene->addChild(mover);
    mover->runAction(CCMoveBy::create(1.f, ccp(100, 0)));
    director()->getScheduler()->setTimeScale(0.5f);
    step(0.1f);  // arms the timer and gives the action its zero step
    // Scaled by 0.5, the step of 0.1 becomes 0.05 for updates, timers and actions alike. The move
    // covers 100 points in 1 s, so it stands at 0.05 * 100 = 5.
    step(0.1f);
    EXPECT_FLOAT_EQ(t->m_lastDt, 0.05f);
    ASSERT_EQ(t->m_calls.size(), 1u);
    EXPECT_FLOAT_EQ(t->m_calls[0], 0.05f);
    EXPECT_NEAR(mover->getPositionX(), 5.f, 1e-4);
}

TEST_F(SchedulerTest, TimerSemantics) {
    struct Case {
        const char* name;
        float interval;
        // Calls after the first one, so 0 gives a single call and 2 gives three.
        unsigned int repeat;
        float delay;
        int frames;
        std::vector<int> callFrames;  // frame indices (0-based, counted from scheduling) with a call
    };
    // A quarter is exact in binary, so sums such as 0.75 are reached on the expected frame without
    // rounding error.
    const float dt = 0.25f;
    // Frame 0 arms the timer in every case. With interval 0.5, frames 1 and 2 add up to 0.5 and
    // the call comes at frame 2, then at 4. In the last case the 0.25 delay ends at frame 1, the
    // one repeat follows 0.5 later at frame 3, and frames 4 to 7 stay silent.
    const Case cases[] = {
        {"every tick", 0.f, kCCRepeatForever, 0.f, 4, {1, 2, 3}},
        {"interval 0.5", 0.5f, kCCRepeatForever, 0.f, 6, {2, 4}},
        {"once at the next tick", 0.f, 0, 0.f, 4, {1}},
        {"once after 0.75 s", 0.f, 0, 0.75f, 6, {3}},
        {"repeat 2 means 3 calls", 0.f, 2, 0.f, 6, {1, 2, 3}},
        {"delay then interval", 0.5f, 1, 0.25f, 8, {1, 3}},
    };
    for (const Case& c : cases) {
        Ticker* t = add(c.name);
        t->schedule(schedule_selector(Ticker::tick), c.interval, c.repeat, c.delay);
        std::vector<int> frames;
        for (int f = 0; f < c.frames; ++f) {
            std::size_t before = t->m_calls.size();
            step(dt);
            if (t->m_calls.size() > before) frames.push_back(f);
        }
        EXPECT_EQ(frames, c.callFrames) << c.name;
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, ReschedulingChangesOnlyTheIntervalAndSelfUnscheduleIsSafe) {
    Ticker* t = add("t");
    t->schedule(schedule_selector(Ticker::tick), 0.f);
    step();
    step();
    EXPECT_EQ(t->m_calls.size(), 1u);
    t->unschedule(schedule_selector(Ticker::tick));
    t->schedule(schedule_selector(Ticker::tick), 0.f);  // off and on again between frames: a new timer, armed again
    step();
    EXPECT_EQ(t->m_calls.size(), 1u);
    // The timer is already armed with interval 0 and would fire in the next step. It stays silent
    // because it now waits for 10 s, yet it is still scheduled.
    t->schedule(schedule_selector(Ticker::tick), 10.f);  // only the interval changes
    step();
    EXPECT_EQ(t->m_calls.size(), 1u);
    EXPECT_TRUE(director()->getScheduler()->isScheduled(schedule_selector(Ticker::tick), t));

    Ticker* self = add("self");
    self->m_unscheduleSelf = true;
    self->schedule(schedule_selector(Ticker::tick));
    // The three steps arm the timer, call it once and then find it gone.
    step();
    step();
    step();
    EXPECT_EQ(self->m_calls.size(), 1u);
    EXPECT_FALSE(director()->getScheduler()->isScheduled(schedule_selector(Ticker::tick), self));
}

TEST_F(SchedulerTest, ScheduledDuringATickRunsAtTheNextTick) {
    Ticker* t = add("t");
    t->m_scheduleOther = true;
    t->schedule(schedule_selector(Ticker::tick));
    step();  // arms tick
    g_log.clear();
    step();  // tick runs and schedules "other", which is armed in this same pass
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.tick"}));
    g_log.clear();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.tick", "t.other"}));
    g_log.clear();
    step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.tick"}));

    // An update entry added during a tick is first called in the next one.
    struct Adder : CCNode {
        CCNode* m_other = nullptr;
        void update(float) override {
            if (m_other) m_other->scheduleUpdate();
            m_other = nullptr;
        }
    };
    auto* adder = new Adder();
    m_scene->addChild(adder);
    // Gives up the reference from new, which leaves the scene as owner.
    adder->release();
    Ticker* joined = add("joined");
    adder->m_other = joined;
    adder->scheduleUpdate();
    step();  // adder schedules joined during the tick
    EXPECT_EQ(joined->m_lastDt, -1);
    step();
    EXPECT_GE(joined->m_lastDt, 0);
}

TEST_F(SchedulerTest, OffStageAndPausedTargetsWait) {
    Ticker* t = Ticker::create("t");
    // The update entry, the timer and the action each hold a reference, which keeps t alive
    // without a parent when step() drains the pool.
    t->scheduleUpdate();
    t->schedule(schedule_selector(Ticker::tick));
    t->runAction(CCMoveBy::create(1.f, ccp(10, 0)));
    step();
    step();
    EXPECT_EQ(t->m_lastDt, -1);
    EXPECT_EQ(t->getPositionX(), 0.f);
    m_scene->addChild(t);
    // Arms the timer, and the next step makes the one call. Had the two steps off stage counted,
    // there would be more calls by now.
    step();
    step();
    EXPECT_GE(t->m_lastDt, 0);
    EXPECT_EQ(t->m_calls.size(), 1u);
    // Pausing the parent leaves the child's schedules alone.
    CCNode* parent = CCNode::create();
    m_scene->addChild(parent);
    Ticker* child = Ticker::create("child");
    parent->addChild(child);
    child->scheduleUpdate();
    parent->pauseSchedulerAndActions();
    t->pauseSchedulerAndActions();
    float x = t->getPositionX();
    t->m_lastDt = -1;
    step();
    EXPECT_EQ(t->m_lastDt, -1);
    EXPECT_EQ(t->getPositionX(), x);  // the action holds its elapsed time
    EXPECT_GE(child->m_lastDt, 0);
    t->resumeSchedulerAndActions();
    // The move covers 10 points in 1 s, so 0.1 s adds 1 point. Time spent paused would show up
    // here as a larger jump.
    step(0.1f);
    EXPECT_NEAR(t->getPositionX(), x + 1.f, 1e-4);
}

TEST_F(SchedulerTest, CleanupReleasesEverything) {
    Ticker* t = Ticker::create("t");
    // Keeps t readable after the clean-up has dropped all the other references. The release() at
    // the end gives it back.
    t->retain();
    m_scene->addChild(t);
    t->scheduleUpdate();
    t->schedule(schedule_selector(Ticker::tick), 0.5f);
    t->runAction(CCRepeatForever::create(CCRotateBy::create(1, 90)));
    step();  // drains the pool
    EXPECT_EQ(t->retainCount(), 5u);  // mine, the parent, the update, the timer, the action manager
    t->removeFromParentAndCleanup(true);
    EXPECT_EQ(t->retainCount(), 1u);
    EXPECT_EQ(t->numberOfRunningActions(), 0u);
    t->release();
}
