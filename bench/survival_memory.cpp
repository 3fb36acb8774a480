// Ten minutes of game time of a headless survival run, started as --survival starts it (the
// application, its services and the GL renderer offscreen), played by the level bot as the
// level-step bench plays it. The hero's health is given back after every frame, as that bench
// does: without it the run ended at 51 m and the rest measured the game-over screen, and nothing
// reached the difficulty that rises every 200 m or the zones' bosses. Each frame's level step (the
// level's own probe), draw calls and fill, and every half second of game time the resident set size
// (read from /proc, and its anonymous part apart from the mapped files), are kept against the
// distance run, and printed as a table every 200 m. The resident set after the first minute and at
// the end is printed against the goal that it stays flat (at most 5 % above the first minute's).
// QUILL_BENCH_MINUTES sets other game minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchHero.h"
#include "BenchSurvivalRun.h"
#include "PairedSamples.h"
#include "Engine/engine.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Progress/RunStatistics.h"

namespace {

constexpr int kFramesPerMinute = 3600;
constexpr int kMemoryEvery = 30;        // frames between two readings of the resident set
constexpr double kBandMetres = 200;     // difficulty rises every 200 m

using Clock = std::chrono::steady_clock;

struct Resident {
    double megabytes = -1.0;
    double anonymous = -1.0;  // of it, what no file is mapped to (the libraries' pages in it vary from run to run)
};

Resident ResidentNow() {
    std::ifstream status("/proc/self/status");
    std::string line;
    Resident now;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) now.megabytes = std::atof(line.c_str() + 6) / 1024.0;
        if (line.rfind("RssAnon:", 0) == 0) now.anonymous = std::atof(line.c_str() + 8) / 1024.0;
    }
    return now;
}

struct Frame {
    double metres, stepUs, drawCalls, blended, opaque;
};

struct Reading {
    int frame;
    double metres;
    Resident resident;
};

struct Run {
    std::vector<Frame> frames;
    std::vector<Reading> memory;
    int framesSeen = 0;
    int revives = 0;  // offers accepted after deaths no healing prevents

    // The books are written whole before the run, so that they are resident from its start: grown
    // as it goes, the log of every frame (1.4 MB in ten minutes) counted as the game's growth.
    void Prepare(int frameCount) {
        frames.resize(size_t(frameCount) + 1);
        frames.clear();
        memory.resize(size_t(frameCount) / kMemoryEvery + 1);
        memory.clear();
    }
};

Clock::time_point g_stepBegan, g_stepEnded;
int g_stepsEnded = 0;

void ProbeStep(game::LevelBase::StepMark mark) {
    if (mark == game::LevelBase::StepMark::Began) g_stepBegan = Clock::now();
    if (mark == game::LevelBase::StepMark::Ended) {
        g_stepEnded = Clock::now();
        ++g_stepsEnded;
    }
}

// Scheduled after the game layer: keeps the frame's figures and heals the hero.
class FrameSampler : public engine::CCObject {
public:
    explicit FrameSampler(Run& run) : m_run(run) {}
    void update(float) override {
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        if (level == nullptr || engine::CCDirector::sharedDirector()->getRunningScene() != level) return;
        game::RunStatistics& statistics = game::RunStatistics::Instance();
        if (benchsupport::KeepHeroRunning()) ++m_run.revives;
        const double metres = m_distance.Update(level, statistics.GetDistance());
        const int frame = ++m_run.framesSeen;
        if (g_stepsEnded != m_stepsSeen && game::GameController::Instance().GetPauseCounter() == 0) {
            // The renderer's figures are those of the last frame drawn, the one before this step.
            const engine::RenderStats& drawn = engine::CCDirector::sharedDirector()->getRenderer()->lastFrameStats();
            m_run.frames.push_back({metres, 1e6 * std::chrono::duration<double>(g_stepEnded - g_stepBegan).count(),
                                    double(drawn.drawCalls), drawn.blendedScreens(), drawn.opaqueScreens()});
        }
        m_stepsSeen = g_stepsEnded;
        if (frame % kMemoryEvery == 0) m_run.memory.push_back({frame, metres, ResidentNow()});
    }

private:
    Run& m_run;
    int m_stepsSeen = 0;
    benchsupport::RunDistance m_distance;
};

double MedianOf(const std::vector<Frame>& frames, double Frame::*field) {
    std::vector<double> v;
    v.reserve(frames.size());
    for (const Frame& f : frames) v.push_back(f.*field);
    return benchsupport::Median(std::move(v));
}

double MaxOf(const std::vector<Frame>& frames, double Frame::*field) {
    double m = 0;
    for (const Frame& f : frames) m = std::max(m, f.*field);
    return m;
}

void PrintTable(const Run& run) {
    std::printf("%9s %7s %9s %9s %7s %7s %8s %8s %8s %8s\n", "metres", "frames", "step_us", "step_max", "calls",
                "c_max", "blended", "opaque", "rss_mb", "anon_mb");
    std::size_t next = 0, reading = 0;
    for (double from = 0; next < run.frames.size(); from += kBandMetres) {
        std::vector<Frame> band;
        while (next < run.frames.size() && run.frames[next].metres < from + kBandMetres) band.push_back(run.frames[next++]);
        if (band.empty()) continue;
        Resident rss;
        while (reading < run.memory.size() && run.memory[reading].metres < from + kBandMetres)
            rss = run.memory[reading++].resident;
        std::printf("%4.0f-%-4.0f %7zu %9.1f %9.1f %7.0f %7.0f %8.2f %8.2f %8.1f %8.1f\n", from, from + kBandMetres,
                    band.size(), MedianOf(band, &Frame::stepUs), MaxOf(band, &Frame::stepUs),
                    MedianOf(band, &Frame::drawCalls), MaxOf(band, &Frame::drawCalls),
                    MedianOf(band, &Frame::blended), MedianOf(band, &Frame::opaque), rss.megabytes, rss.anonymous);
    }
}

void BM_SurvivalResidentMemory(benchmark::State& state) {
    const char* minutesText = std::getenv("QUILL_BENCH_MINUTES");
    const int minutes = minutesText != nullptr && std::atoi(minutesText) > 1 ? std::atoi(minutesText) : 10;
    const int frames = minutes * kFramesPerMinute;
    Run run;
    run.Prepare(frames);
    double wallSeconds = 0;
    benchsupport::BossLog bosses;
    for (auto _ : state) {
        auto* sampler = new FrameSampler(run);
        auto* player = new benchsupport::BenchPlayer();
        Clock::time_point start;
        benchsupport::SurvivalRunOptions options;
        options.frames = frames;
        options.nullRenderer = false;
        options.before = [&] {
            engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
            scheduler->scheduleUpdateForTarget(sampler, game::GameLayer::kUpdatePriority + 1, false);
            scheduler->scheduleUpdateForTarget(player, benchsupport::BenchPlayer::kPriority, false);
            game::LevelBase::SetStepProbe(&ProbeStep);
            start = Clock::now();
        };
        options.after = [&] {
            wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            game::LevelBase::SetStepProbe(nullptr);
            engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
            scheduler->unscheduleUpdateForTarget(sampler);
            scheduler->unscheduleUpdateForTarget(player);
        };
        const std::string failure = benchsupport::RunSurvival(options);
        bosses = player->Bosses();
        sampler->release();
        player->release();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    if (run.memory.size() < 4 || run.frames.empty()) {
        state.SkipWithError("the run ended too soon to be measured");
        return;
    }
    Resident firstMinuteResident = run.memory.front().resident;
    for (const Reading& r : run.memory)
        if (r.frame <= kFramesPerMinute) firstMinuteResident = r.resident;
    const Resident lastResident = run.memory.back().resident;
    const double firstMinute = firstMinuteResident.megabytes;
    const double last = lastResident.megabytes;
    const double growth = firstMinute > 0.0 ? (last - firstMinute) / firstMinute * 100.0 : 0.0;
    state.counters["rss_first_minute_mb"] = firstMinute;
    state.counters["rss_end_mb"] = last;
    state.counters["rss_growth_percent"] = growth;
    state.counters["metres_run"] = run.frames.back().metres;
    state.counters["revives"] = run.revives;
    std::printf("survival run of %d game minutes, %.0f m (%.0f s of wall time); medians and maxima a frame every %.0f m "
                "(step in us, draw calls, fill in screens, resident set at the band's end):\n",
                minutes, run.frames.back().metres, wallSeconds, kBandMetres);
    PrintTable(run);
    std::printf("  %-52s %10.1f MB\n", "resident set after the first minute", firstMinute);
    std::printf("  %-52s %10.1f MB\n", "resident set at the end", last);
    std::printf("  %-52s %10.1f MB -> %.1f MB\n", "of it anonymous (no mapped file's)", firstMinuteResident.anonymous,
                lastResident.anonymous);
    std::printf("  %-52s %10.2f %%      goal <= 5.00 %%: %s\n", "growth", growth, growth <= 5.0 ? "met" : "NOT met");
    bosses.Print(run.frames.back().metres);
}

BENCHMARK(BM_SurvivalResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
