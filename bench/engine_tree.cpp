// Engine core costs: one frame (scheduler tick with actions, then visit) over a tree of 10,000
// nodes, reported as ns per node per frame (goal: at most 100 ns); and the scheduler's cost per
// update target per tick. Baselines measured in the same run: an empty frame, and a bare loop of
// virtual update calls over the same targets.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchScreen.h"
#include "Engine/engine.h"

using namespace engine;

namespace {

class Updater : public CCNode {
public:
    void update(float dt) override { m_sum += dt; }
    float m_sum = 0.f;
};

// A scene of `groups` parents with `perGroup` children each; every child runs an action.
CCScene* buildTree(int groups, int perGroup) {
    CCScene* scene = CCScene::create();
    for (int g = 0; g < groups; ++g) {
        CCNode* parent = CCNode::create();
        parent->setPosition(ccp(g % 40 * 12.f, g / 40 * 12.f));
        scene->addChild(parent, g % 3);
        for (int i = 0; i < perGroup; ++i) {
            CCNode* child = CCNode::create();
            child->setContentSize(CCSize(8, 8));
            child->setAnchorPoint(ccp(0.5f, 0.5f));
            child->setPosition(ccp(i * 1.f, 0));
            parent->addChild(child, i % 2);
            if (i % 2)
                child->runAction(CCRepeatForever::create(CCRotateBy::create(1.f, 360.f)));
            else
                child->runAction(CCRepeatForever::create(
                    CCSequence::create(CCMoveBy::create(0.5f, ccp(4, 0)), CCMoveBy::create(0.5f, ccp(-4, 0)), nullptr)));
        }
    }
    return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
    NullRenderer renderer;
    benchsupport::StartDirector(&renderer, 960, 640);
    CCDirector::sharedDirector()->runWithScene(CCScene::create());
    for (auto _ : state) CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60);
    benchsupport::StopDirector();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameOf10000NodesWithActions(benchmark::State& state) {
    NullRenderer renderer;
    benchsupport::StartDirector(&renderer, 960, 640);
    const int groups = 100, perGroup = 99;  // 100 + 9,900 nodes (+ the scene)
    CCDirector::sharedDirector()->runWithScene(buildTree(groups, perGroup));
    CCDirector::sharedDirector()->drawSceneWithDelta(0);
    const double nodes = groups + groups * perGroup;
    for (auto _ : state) CCDirector::sharedDirector()->drawSceneWithDelta(1.f / 60);
    state.counters["ns_per_node"] =
        benchmark::Counter(nodes * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_ns_per_node"] = 100;
    benchsupport::StopDirector();
}
BENCHMARK(BM_FrameOf10000NodesWithActions)->Unit(benchmark::kMicrosecond);

// Baseline for the scheduler: the same virtual update calls in a plain loop.
void BM_BareVirtualUpdates(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<CCObject*> targets;
    for (int i = 0; i < n; ++i) targets.push_back(new Updater());
    for (auto _ : state)
        for (CCObject* t : targets) t->update(1.f / 60);
    state.counters["ns_per_target"] =
        benchmark::Counter(n * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (CCObject* t : targets) t->release();
}
BENCHMARK(BM_BareVirtualUpdates)->Arg(10000);

void BM_SchedulerTickPerUpdateTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CCScheduler scheduler;
    std::vector<Updater*> targets;
    for (int i = 0; i < n; ++i) {
        auto* u = new Updater();
        scheduler.scheduleUpdateForTarget(u, i % 3 - 1, false);
        targets.push_back(u);
    }
    for (auto _ : state) scheduler.update(1.f / 60);
    state.counters["ns_per_target"] =
        benchmark::Counter(n * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (Updater* u : targets) {
        scheduler.unscheduleUpdateForTarget(u);
        u->release();
    }
}
BENCHMARK(BM_SchedulerTickPerUpdateTarget)->Arg(10000);

void BM_SchedulerTickPerTimerTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CCScheduler scheduler;
    std::vector<Updater*> targets;
    for (int i = 0; i < n; ++i) {
        auto* u = new Updater();
        scheduler.scheduleSelector(schedule_selector(Updater::update), u, 0.f, false);
        targets.push_back(u);
    }
    for (auto _ : state) scheduler.update(1.f / 60);
    state.counters["ns_per_target"] =
        benchmark::Counter(n * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (Updater* u : targets) {
        scheduler.unscheduleAllForTarget(u);
        u->release();
    }
}
BENCHMARK(BM_SchedulerTickPerTimerTarget)->Arg(10000);

}  // namespace
