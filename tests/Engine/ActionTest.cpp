/*
 * Exercises the engine's actions in two ways: through a running scene, where the fixture's
 * step(dt) advances the actions on m_node, and by hand, where a test calls startWithTarget and
 * then step or update itself. The two differ in what they pass: step takes seconds, while update
 * takes the finished share of the duration, 0 to 1. An action's first step counts as zero time
 * whatever its dt, so the timed tests spend one step before anything moves. Two helpers observe
 * what happens: one action records the values handed to it, and one node counts callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Records every t its inner action receives.
class Probe : public CCActionInterval {
public:
    // Hands back an autoreleased object, so the caller owns no reference and must retain it to
    // keep it past the pool's next drain.
    static Probe* create(float d) {
        auto* p = new Probe();
        p->initWithDuration(d);
        p->autorelease();
        return p;
    }
    // Stores the value instead of changing the target, so an easing wrapped around it can be read
    // without any rounding from a node's property.
    void update(float t) override { m_ts.push_back(t); }
    std::vector<float> m_ts;
};

// Four parabolas of one steepness, each lifted so that it reaches 1 where the next begins. For t =
// 0.5 the second applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 = 0.765625.
double bounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// Derives from CCNode so that it can be both a selector target and a child of the scene, which
// then keeps it alive.
class Counter : public CCNode {
public:
    int calls = 0;
    // Plain pointers, not retained: good for comparing, not for use after the node may be gone.
    std::vector<CCNode*> nodes;
    void hit() { ++calls; }
    void hitNode(CCNode* n) { nodes.push_back(n); }
};

}  // namespace

class ActionTest : public EngineTest {
protected:
    // The base fixture comes first, since director() and step() belong to it. The step is spent
    // before m_node exists, so no test's action sees it.
    void SetUp() override {
        EngineTest::SetUp();
        m_scene = CCScene::create();
        director()->runWithScene(m_scene);
        step();
        m_node = CCNodeRGBA::create();
        m_scene->addChild(m_node);
    }
    // Neither pointer holds a reference of its own: the director keeps the scene and the scene
    // keeps the node.
    CCScene* m_scene = nullptr;
    CCNodeRGBA* m_node = nullptr;
};

TEST_F(ActionTest, EasingCurvesMatchTheirFormulas) {
    // The curves below capture this local by reference, so they may only be called while the test
    // body runs.
    const double pi = 3.14159265358979323846;
    // Pairs an easing with the curve it should follow: make wraps an inner action, f computes the
    // expected value in double.
    struct Case {
        const char* name;
        std::function<CCActionInterval*(CCActionInterval*)> make;
        std::function<double(double)> f;
    };
    // The exponential curves need a fixed end: without the special case, ExponentialOut would give
    // 1 - 2^-10 = 0.99902 at t = 1.
    const Case cases[] = {
        {"EaseIn 2", [](CCActionInterval* a) { return CCEaseIn::create(a, 2.f); }, [](double t) { return t * t; }},
        {"EaseOut 2.5", [](CCActionInterval* a) { return CCEaseOut::create(a, 2.5f); },
         [](double t) { return std::pow(t, 1 / 2.5); }},
        {"EaseInOut 3", [](CCActionInterval* a) { return CCEaseInOut::create(a, 3.f); },
         [](double t) { return t * 2 < 1 ? 0.5 * std::pow(2 * t, 3) : 1 - 0.5 * std::pow(2 - 2 * t, 3); }},
        {"SineIn", [](CCActionInterval* a) { return CCEaseSineIn::create(a); },
         [&](double t) { return 1 - std::cos(t * pi / 2); }},
        {"SineOut", [](CCActionInterval* a) { return CCEaseSineOut::create(a); },
         [&](double t) { return std::sin(t * pi / 2); }},
        {"SineInOut", [](CCActionInterval* a) { return CCEaseSineInOut::create(a); },
         [&](double t) { return -0.5 * (std::cos(pi * t) - 1); }},
        {"ExponentialIn", [](CCActionInterval* a) { return CCEaseExponentialIn::create(a); },
         [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)) - 0.001; }},
        {"ExponentialOut", [](CCActionInterval* a) { return CCEaseExponentialOut::create(a); },
         [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
        {"BackOut", [](CCActionInterval* a) { return CCEaseBackOut::create(a); },
         [](double t) {
             // The curve overshoots 1 before settling: at t = 0.5, u = -0.5 and the result is 0.25
             // * 0.35079 + 1, about 1.088.
             double s = 1.70158, u = t - 1;
             return u * u * ((s + 1) * u + s) + 1;
         }},
        {"ElasticOut 0.75", [](CCActionInterval* a) { return CCEaseElasticOut::create(a, 0.75f); },
         [&](double t) {
             // Shifting by a quarter period makes the sine -1 at the start, so the curve leaves
             // from 0. At t = 1 the formula would leave about 1.0005, hence the fixed ends.
             double p = 0.75;
             return (t == 0 || t == 1) ? t : std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1;
         }},
        {"ElasticOut default", [](CCActionInterval* a) { return CCEaseElasticOut::create(a); },
         [&](double t) {
             // Leaving out the period must behave like passing 0.3.
             double p = 0.3;
             return (t == 0 || t == 1) ? t : std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1;
         }},
        {"BounceOut", [](CCActionInterval* a) { return CCEaseBounceOut::create(a); }, bounce},
    };
    // Includes both ends, where special cases apply, and at least one point in each of the four
    // bounce pieces.
    const double points[] = {0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.9, 1};
    for (const Case& c : cases) {
        Probe* probe = Probe::create(1.f);
        // The easing takes over the inner action's duration, and each update on it passes one
        // reshaped value inward.
        CCActionInterval* eased = c.make(probe);
        EXPECT_FLOAT_EQ(eased->getDuration(), 1.f);
        eased->startWithTarget(m_node);
        for (double t : points) eased->update(static_cast<float>(t));
        // Fatal on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(probe->m_ts.size(), std::size(points));
        for (std::size_t i = 0; i < std::size(points); ++i)
            EXPECT_NEAR(probe->m_ts[i], c.f(points[i]), 2e-5) << c.name << " at t=" << points[i];
    }
    // The exponential-in quirk the game relies on.
    Probe* probe = Probe::create(1.f);
    // At t = 1 the curve gives 2^0 - 0.001 = 0.999, so the inner action is not told that it is
    // complete.
    CCActionInterval* in = CCEaseExponentialIn::create(probe);
    in->startWithTarget(m_node);
    in->update(1.f);
    EXPECT_NEAR(probe->m_ts.back(), 0.999f, 1e-6);
}

TEST_F(ActionTest, IntervalTimingToTheFrame) {
    CCAction* move = m_node->runAction(CCMoveBy::create(1.f, ccp(100, 0)));
    // The node lets go of a finished action, so this reference keeps the object alive for its
    // second run.
    move->retain();
    const float expected[] = {0, 25, 50, 75, 100};
    for (float x : expected) {
        // Checked before each step: the action must still be listed ahead of the fifth, which
        // completes it.
        EXPECT_EQ(m_node->numberOfRunningActions(), 1u);
        step(0.25f);  // the first step only starts the clock
        EXPECT_NEAR(m_node->getPositionX(), x, 1e-4);
    }
    // The finished action leaves the list within the very step that reaches 100.
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);
    // A stopped action object can run again: starting resets it.
    m_node->setPosition(ccp(0, 0));
    m_node->runAction(move);
    // The second run spends its own zero step, so only the next half second counts and x reaches
    // 50, not 100.
    step(0.5f);
    step(0.5f);
    EXPECT_NEAR(m_node->getPositionX(), 50.f, 1e-4);
    move->release();
}

TEST_F(ActionTest, ManualStepByZeroThenR) {
    CCRotateBy* rotate = CCRotateBy::create(2.f, 90.f);
    rotate->startWithTarget(m_node);
    rotate->step(0.f);
    // Half a second of two is a quarter of the turn: 90 * 0.25 = 22.5.
    rotate->step(0.5f);
    EXPECT_NEAR(m_node->getRotation(), 22.5f, 1e-4);
    // The first step ignores its dt.
    CCRotateBy* again = CCRotateBy::create(2.f, 90.f);
    // Clears the 22.5 degrees left by the first action, because a rotate-by starts from the
    // current angle.
    m_node->setRotation(0);
    again->startWithTarget(m_node);
    again->step(1.f);
    EXPECT_EQ(m_node->getRotation(), 0.f);
}

TEST_F(ActionTest, SequenceRunsInstantActionsExactlyOnce) {
    Counter* counter = new Counter();
    m_scene->addChild(counter);
    // addChild took its own reference, so giving up the one from new leaves the scene as sole
    // owner.
    counter->release();
    // Three of the four parts take no time, so they all fall due at the same moment, and their
    // order must still hold. The nullptr ends the argument list.
    CCSequence* seq = CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)),
                                         CCCallFunc::create(counter, callfunc_selector(Counter::hit)),
                                         CCMoveTo::create(0.f, ccp(0, 0)),
                                         CCCallFuncN::create(counter, callfuncN_selector(Counter::hitNode)), nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.5f);
    // Started by hand rather than with runAction, so only the step calls below move it.
    seq->startWithTarget(m_node);
    seq->step(0);
    seq->step(0.25f);
    EXPECT_EQ(counter->calls, 0);
    EXPECT_NEAR(m_node->getPositionX(), 5.f, 1e-4);
    seq->step(0.3f);  // passes the end: call, move to 0, call with the node
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->nodes, (std::vector<CCNode*>{m_node}));
    EXPECT_EQ(m_node->getPositionX(), 0.f);
    // Stepping past the end must not fire the callbacks again.
    seq->step(0.1f);
    seq->step(0.1f);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->nodes.size(), 1u);
    EXPECT_TRUE(seq->isDone());
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershoot) {
    Counter* counter = new Counter();
    m_scene->addChild(counter);
    counter->release();
    m_node->runAction(CCRepeatForever::create(CCSequence::create(
        CCRotateBy::create(1.f, 100.f), CCCallFunc::create(counter, callfunc_selector(Counter::hit)), nullptr)));
    step(0.4f);  // zero step
    step(0.4f);
    step(0.4f);
    // Two counted steps make 0.8 s at 100 degrees a second.
    EXPECT_NEAR(m_node->getRotation(), 80.f, 1e-3);
    step(0.4f);  // 1.2 s: one cycle done, 0.2 s into the next
    EXPECT_EQ(counter->calls, 1);
    // The 0.2 s beyond the first cycle goes into the next one; if it were dropped, the angle would
    // be 100.
    EXPECT_NEAR(m_node->getRotation(), 120.f, 1e-3);
    for (int i = 0; i < 5; ++i) step(0.4f);  // 3.2 s
    EXPECT_EQ(counter->calls, 3);
    EXPECT_NEAR(m_node->getRotation(), 320.f, 1e-2);
    EXPECT_EQ(m_node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatAndSpawn) {
    CCRepeat* repeat = CCRepeat::create(CCMoveBy::create(0.5f, ccp(10, 0)), 3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    m_node->runAction(repeat);
    // Uses up the zero step; the five after it add 1.25 s, which is two full moves and half of the
    // third, so x = 25.
    step(0.25f);
    for (int i = 0; i < 5; ++i) step(0.25f);
    EXPECT_NEAR(m_node->getPositionX(), 25.f, 1e-3);
    step(0.25f);
    EXPECT_NEAR(m_node->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);

    m_node->setOpacity(255);
    // A spawn lasts as long as its longest part. The move is over at 0.5 s and must hold its end
    // position while the fade goes on.
    CCSpawn* spawn = CCSpawn::create(CCFadeOut::create(1.f), CCEaseIn::create(CCMoveBy::create(0.5f, ccp(0, 20)), 2.f),
                                     nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    m_node->runAction(spawn);
    step(0.25f);
    step(0.25f);
    EXPECT_EQ(m_node->getOpacity(), 191);  // 255 * 0.75, truncated
    EXPECT_NEAR(m_node->getPositionY(), 5.f, 1e-3);  // (0.5)^2 * 20
    // Now at 0.75 s: 255 * 0.25 = 63.75, cut to 63.
    step(0.5f);
    EXPECT_NEAR(m_node->getPositionY(), 20.f, 1e-3);
    EXPECT_EQ(m_node->getOpacity(), 63);
    step(0.25f);
    EXPECT_EQ(m_node->getOpacity(), 0);
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PropertyActionsStartAsTheGameExpects) {
    // Fade-in starts from 0 whatever the current opacity; fade-to from the current one.
    m_node->setOpacity(200);
    CCFadeIn* in = CCFadeIn::create(1.f);
    in->startWithTarget(m_node);
    in->update(0.5f);
    EXPECT_EQ(m_node->getOpacity(), 127);
    CCFadeTo* to = CCFadeTo::create(1.f, 0);
    // Starts from the 127 the fade-in left, so half way to 0 is 63.5, cut to 63.
    to->startWithTarget(m_node);
    to->update(0.5f);
    EXPECT_EQ(m_node->getOpacity(), 63);

    // Rotate-to takes the short way round from the start angle folded with its sign kept.
    struct Case {
        float from, to, half;
    };
    // For 350 to 10 the difference of -340 becomes +20, so half way is 360. The start 720 folds to
    // 0, so half way to 90 is 45. From -90 to 180, the +270 becomes -90, which gives -135.
    const Case cases[] = {{350, 10, 360}, {-350, 10, -350}, {10, 350, 0}, {720, 90, 45}, {0, -270, 45}, {-90, 180, -135}};
    for (const Case& c : cases) {
        // Set before startWithTarget, which reads the start angle.
        m_node->setRotation(c.from);
        CCRotateTo* r = CCRotateTo::create(1.f, c.to);
        r->startWithTarget(m_node);
        r->update(0.5f);
        EXPECT_NEAR(m_node->getRotation(), c.half, 1e-3) << c.from << " -> " << c.to;
    }

    // Move-by is stackable: an outside move during the action is kept.
    m_node->setPosition(ccp(0, 0));
    CCMoveBy* move = CCMoveBy::create(1.f, ccp(10, 0));
    move->startWithTarget(m_node);
    move->update(0.5f);
    // Shifts x from 5 to 105; the last update then adds only the remaining 5. Writing start plus
    // offset would land on 10 and lose the shift.
    m_node->setPositionX(m_node->getPositionX() + 100);
    move->update(1.f);
    EXPECT_NEAR(m_node->getPositionX(), 110.f, 1e-4);

    // Scales from the node's untouched 1, so half way to 3 and 2 is 2 and 1.5.
    CCScaleTo* scale = CCScaleTo::create(1.f, 3.f, 2.f);
    scale->startWithTarget(m_node);
    scale->update(0.5f);
    EXPECT_FLOAT_EQ(m_node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(m_node->getScaleY(), 1.5f);

    CCSkewBy* skew = CCSkewBy::create(1.f, 20.f, -10.f);
    skew->startWithTarget(m_node);
    skew->update(1.f);
    EXPECT_FLOAT_EQ(m_node->getSkewX(), 20.f);
    EXPECT_FLOAT_EQ(m_node->getSkewY(), -10.f);
}

TEST_F(ActionTest, CallFuncRetainsItsTargetAndTagsFindActions) {
    Counter* counter = new Counter();
    CCCallFunc* call = CCCallFunc::create(counter, callfunc_selector(Counter::hit));
    // One reference from new and one from the call.
    EXPECT_EQ(counter->retainCount(), 2u);
    // From here `call` points to a freed object and must not be used.
    CCPoolManager::sharedPoolManager()->pop();  // the call is freed, and lets go of the target
    EXPECT_EQ(counter->retainCount(), 1u);
    (void)call;
    counter->release();

    CCAction* a = CCDelayTime::create(5.f);
    a->setTag(7);
    CCAction* b = CCDelayTime::create(5.f);
    b->setTag(7);
    m_node->runAction(a);
    // With two actions under one tag, lookup and stop both take the one added first, and a stop
    // removes just that one.
    m_node->runAction(b);
    EXPECT_EQ(m_node->getActionByTag(7), a);
    m_node->stopActionByTag(7);
    EXPECT_EQ(m_node->getActionByTag(7), b);
    m_node->stopAllActions();
    EXPECT_EQ(m_node->numberOfRunningActions(), 0u);
}

// Both turns start from 0 and write an absolute angle, the first 45 and the second -45, so the one
// added later stays. They do not add up to 0 as stackable moves would.
TEST_F(ActionTest, LaterActionsWinOnTheSameProperty) {
    m_node->runAction(CCRotateBy::create(1.f, 90.f));
    m_node->runAction(CCRotateBy::create(1.f, -90.f));
    step(0.5f);
    step(0.5f);
    EXPECT_NEAR(m_node->getRotation(), -45.f, 1e-3);
}

TEST_F(ActionTest, AnActionCanStopItsOwnTargetMidStep) {
    Counter* counter = new Counter();
    m_scene->addChild(counter);
    counter->release();
    // The scene is what keeps this node alive, so the pointer must not be used once the call has
    // removed it.
    CCNode* victim = CCNode::create();
    m_scene->addChild(victim);
    victim->runAction(CCSequence::create(CCDelayTime::create(0.1f),
                                         CCCallFunc::create([victim] { victim->removeFromParentAndCleanup(true); }),
                                         nullptr));
    // A second action on the same target is still running when the call fires, so the stepping
    // loop has its list cleared under it.
    victim->runAction(CCRotateBy::create(1.f, 90.f));
    step(0.1f);
    step(0.1f);  // the call removes and cleans the victim while its actions are being stepped
    step(0.1f);
    // m_node and counter remain; the victim is gone.
    EXPECT_EQ(m_scene->getChildrenCount(), 2u);
}
