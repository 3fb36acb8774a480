// What the renderer's merging of quads saves: 2,000 overlapping sprites at 1136 x 640 on the
// offscreen (software) GL renderer, all of one sheet, which the renderer merges into a few draw calls,
// against the same sprites taking turns between two sheets of the same pixels, where each sprite
// overlaps the next and so cannot join the batch of its sheet: a draw call each. The picture and
// its fill are the same; the draw calls are what differs. The paired benchmark draws the two by
// turns and prints the medians of each frame's main-thread CPU and whole time (the rasteriser's
// finish included) and of the ratios of each pair, which a loaded machine moves far less than a
// ratio of means. (A sprite batch node draws as a plain node does: the renderer merges both alike.)
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engine/engine.h"
#include "Engine/Render/GLContext.h"
#include "PairedSamples.h"

namespace {

constexpr int kSprites = 2000;

// One running scene holds both sets; only one is visible in a frame.
struct Stage {
    engine::GLContext* context = nullptr;
    engine::GLRenderer* renderer = nullptr;
    engine::CCNode* batched = nullptr;    // one sheet
    engine::CCNode* unbatched = nullptr;  // two sheets by turns
};

// Rows of sprites 8 points apart, each 16 points wide and turned at random, so that every sprite
// overlaps the one after it. With `second`, every other sprite takes it instead of `atlas`.
engine::CCNode* MakeSet(engine::CCTexture2D* atlas, engine::CCTexture2D* second) {
    engine::CCNode* parent = engine::CCNode::create();
    std::srand(7);
    for (int i = 0; i < kSprites; ++i) {
        int quadrant = i % 4;
        auto* s = engine::CCSprite::createWithTexture(
            second != nullptr && i % 2 == 1 ? second : atlas,
            engine::CCRect(float(quadrant % 2) * 16, float(quadrant / 2) * 16, 16, 16));
        s->setPosition(engine::CCPoint(float(8 + 8 * (i % 70)), float(8 + 8 * (i / 70))));
        s->setRotation(float(std::rand() % 360));
        parent->addChild(s);
    }
    return parent;
}

Stage& Shared() {
    static Stage* stage = [] {
        auto* st = new Stage();
        engine::GLContextOptions o;
        o.width = 1136;
        o.height = 640;
        o.headless = true;
        st->context = engine::GLContext::Create(o).release();
        if (!st->context) return st;
        st->renderer = new engine::GLRenderer();
        st->renderer->init();
        auto* director = engine::CCDirector::sharedDirector();
        director->setRenderer(st->renderer);
        engine::CCEGLView* view = engine::CCEGLView::sharedOpenGLView();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(568, 320, engine::kResolutionNoBorder);
        director->setOpenGLView(view);
        std::vector<uint8_t> rgba(32 * 32 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = uint8_t(i * 7);
            rgba[i + 1] = uint8_t(i * 3);
            rgba[i + 2] = 200;
            rgba[i + 3] = 255;
        }
        auto* atlas = new engine::CCTexture2D();
        atlas->initWithRGBA(rgba.data(), 32, 32, true, engine::kCCTexture2DPixelFormat_RGBA8888);
        auto* copy = new engine::CCTexture2D();
        copy->initWithRGBA(rgba.data(), 32, 32, true, engine::kCCTexture2DPixelFormat_RGBA8888);
        auto* scene = engine::CCScene::create();
        st->batched = MakeSet(atlas, nullptr);
        st->unbatched = MakeSet(atlas, copy);
        scene->addChild(st->batched);
        scene->addChild(st->unbatched);
        director->runWithScene(scene);
        director->drawSceneWithDelta(0);
        return st;
    }();
    return *stage;
}

// Draws one frame of one set and waits for GL; returns the draw calls.
unsigned DrawFrame(bool batched) {
    Stage& st = Shared();
    auto* director = engine::CCDirector::sharedDirector();
    st.batched->setVisible(batched);
    st.unbatched->setVisible(!batched);
    director->resetNumberOfDraws();
    director->drawSceneWithDelta(1.0f / 60);
    unsigned draws = director->getNumberOfDraws();
    st.context->finish();
    return draws;
}

void Run(benchmark::State& state, bool batched) {
    Stage& st = Shared();
    if (!st.renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    unsigned draws = 0;
    for (auto _ : state) draws = DrawFrame(batched);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = draws;
    state.counters["sprites"] = kSprites;
}

void BM_Sprites2000_OneSheet(benchmark::State& state) { Run(state, true); }
void BM_Sprites2000_TwoSheetsByTurns(benchmark::State& state) { Run(state, false); }

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Both in the same run, by turns: each frame's main-thread CPU (the wait for the rasteriser is
// not in it) and its whole time to the rasteriser's finish, merged and a draw call a sprite, and
// the medians of the pairs' ratios (a draw call a sprite over merged).
void BM_Sprites2000_MergedAgainstOneCallEach(benchmark::State& state) {
    Stage& st = Shared();
    if (!st.renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::vector<double> mergedCpu, eachCpu, mergedWall, eachWall;
    unsigned mergedDraws = 0, eachDraws = 0;
    for (auto _ : state) {
        // Which goes first changes each time, so neither always follows the other's cache state.
        const bool mergedFirst = mergedCpu.size() % 2 == 0;
        double cpu[2] = {0, 0}, wall[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const bool merged = (turn == 0) == mergedFirst;
            const double startWall = WallSeconds();
            const double startCpu = ThreadCpuSeconds();
            (merged ? mergedDraws : eachDraws) = DrawFrame(merged);
            cpu[merged ? 0 : 1] = ThreadCpuSeconds() - startCpu;
            wall[merged ? 0 : 1] = WallSeconds() - startWall;
        }
        mergedCpu.push_back(cpu[0]);
        eachCpu.push_back(cpu[1]);
        mergedWall.push_back(wall[0]);
        eachWall.push_back(wall[1]);
    }
    const benchsupport::PairedMedians cpu = benchsupport::MediansOfPairs(eachCpu, mergedCpu);
    const benchsupport::PairedMedians wall = benchsupport::MediansOfPairs(eachWall, mergedWall);
    state.counters["merged_cpu_ms_median"] = 1e3 * cpu.baseline;
    state.counters["each_cpu_ms_median"] = 1e3 * cpu.measured;
    state.counters["cpu_ratio_median"] = cpu.ratio;
    state.counters["merged_frame_ms_median"] = 1e3 * wall.baseline;
    state.counters["each_frame_ms_median"] = 1e3 * wall.measured;
    state.counters["frame_ratio_median"] = wall.ratio;
    state.counters["merged_draws"] = mergedDraws;
    state.counters["each_draws"] = eachDraws;
    std::printf("2,000 overlapping sprites a frame, medians of %zu pairs: merged into %u draw calls %.3f ms of "
                "main-thread CPU, %.3f ms to the rasteriser's finish; two sheets by turns in %u draw calls %.3f ms, "
                "%.3f ms; medians of the pairs' ratios (draws by turns over merged): main thread %.2f x, frame %.2f x\n",
                cpu.pairs, mergedDraws, 1e3 * cpu.baseline, 1e3 * wall.baseline, eachDraws, 1e3 * cpu.measured,
                1e3 * wall.measured, cpu.ratio, wall.ratio);
}

}  // namespace

BENCHMARK(BM_Sprites2000_OneSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000_TwoSheetsByTurns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000_MergedAgainstOneCallEach)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
