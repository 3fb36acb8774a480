// Frames per second and draw calls for 2,000 sprites at 1136 x 640 on the offscreen (software)
// GL renderer, drawn through one CCSpriteBatchNode and drawn one by one. The renderer merges a
// run of plain sprites of one texture as it merges a batch node's, so both take one draw call and
// the rasteriser's work is the same: what the batch node can save is the main thread's work of
// visiting and submitting its sprites. The paired benchmark draws the two by turns and prints the
// medians of each frame's main-thread CPU and of the ratios of each pair, which a loaded machine
// moves far less than a ratio of means.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Engine/engine.h"
#include "Engine/Render/GLContext.h"

namespace {

constexpr int kSprites = 2000;

// One running scene holds both sets; only one is visible in a frame.
struct Stage {
    engine::GLContext* context = nullptr;
    engine::GLRenderer* renderer = nullptr;
    engine::CCNode* batched = nullptr;
    engine::CCNode* unbatched = nullptr;
};

engine::CCNode* MakeSet(engine::CCTexture2D* atlas, bool batched) {
    engine::CCNode* parent = batched ? static_cast<engine::CCNode*>(engine::CCSpriteBatchNode::createWithTexture(atlas))
                                     : engine::CCNode::create();
    std::srand(7);
    for (int i = 0; i < kSprites; ++i) {
        int quadrant = i % 4;
        auto* s = engine::CCSprite::createWithTexture(
            atlas, engine::CCRect(float(quadrant % 2) * 16, float(quadrant / 2) * 16, 16, 16));
        s->setPosition(engine::CCPoint(float(std::rand() % 568), float(std::rand() % 320)));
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
        auto* scene = engine::CCScene::create();
        st->batched = MakeSet(atlas, true);
        st->unbatched = MakeSet(atlas, false);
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

void BM_Sprites2000_Batched(benchmark::State& state) { Run(state, true); }
void BM_Sprites2000_Unbatched(benchmark::State& state) { Run(state, false); }

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both in the same run, by turns: each frame's main-thread CPU (the wait for the rasteriser is
// not in it), batched and one by one, and the median of each pair's ratio (one by one over batched).
void BM_Sprites2000_BatchSpeedup(benchmark::State& state) {
    Stage& st = Shared();
    if (!st.renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    std::vector<double> batched, unbatched, ratios;
    unsigned batchedDraws = 0, unbatchedDraws = 0;
    for (auto _ : state) {
        // Which goes first changes each time, so neither always follows the other's cache state.
        const bool batchedFirst = state.iterations() % 2 == 0;
        double seconds[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const bool batch = (turn == 0) == batchedFirst;
            const double start = ThreadCpuSeconds();
            (batch ? batchedDraws : unbatchedDraws) = DrawFrame(batch);
            seconds[batch ? 0 : 1] = ThreadCpuSeconds() - start;
        }
        batched.push_back(seconds[0]);
        unbatched.push_back(seconds[1]);
        if (seconds[0] > 0) ratios.push_back(seconds[1] / seconds[0]);
    }
    state.counters["batched_ms_median"] = 1e3 * Median(batched);
    state.counters["unbatched_ms_median"] = 1e3 * Median(unbatched);
    state.counters["speedup_x_median"] = Median(ratios);
    state.counters["batched_draws"] = batchedDraws;
    state.counters["unbatched_draws"] = unbatchedDraws;
    std::printf("2,000 sprites, main-thread CPU a frame (median of %zu pairs): batched %.3f ms in %u draw calls, "
                "one by one %.3f ms in %u; one by one over batched, median of the pairs' ratios: %.2f x\n",
                ratios.size(), 1e3 * Median(batched), batchedDraws, 1e3 * Median(unbatched), unbatchedDraws,
                Median(ratios));
}

}  // namespace

BENCHMARK(BM_Sprites2000_Batched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000_Unbatched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sprites2000_BatchSpeedup)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
