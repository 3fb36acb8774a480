// Ten minutes of game time of a headless survival run (the release game itself, a fresh data
// folder), driven by a script that strikes every 0.4 s and jumps every 3 s so the hero keeps
// running through the traps, crystals and enemies of the streamed segments. The resident set size
// is read from /proc every half second of wall time: it is printed after the first minute of game
// time and at the end, against the goal that it stays flat (at most 5 % above the first minute's).
// QUILL_BENCH_MINUTES sets other game minutes.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchInput.h"

namespace {

constexpr int kFramesPerMinute = 3600;

// The resident set size of the process in MB, or a negative value once it is gone.
double ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1.0;
}

struct Sample {
    double wallSeconds;
    double megabytes;
};

void BM_SurvivalResidentMemory(benchmark::State& state) {
    const char* minutesText = std::getenv("QUILL_BENCH_MINUTES");
    const int minutes = minutesText != nullptr && std::atoi(minutesText) > 1 ? std::atoi(minutesText) : 10;
    const int frames = minutes * kFramesPerMinute;
    std::vector<Sample> samples;
    int status = -1;
    for (auto _ : state) {
        char pattern[] = "/tmp/quill-bench-XXXXXX";
        const char* folder = mkdtemp(pattern);
        if (folder == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::string script = benchsupport::WriteStrikesAndJumps(std::string(folder) + "/run.txt", frames);
        const std::string framesText = std::to_string(frames);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl(QUILL_GAME_BINARY, QUILL_GAME_BINARY, "--headless", "--survival", "--data-dir", folder, "--frames",
                  framesText.c_str(), "--input", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        samples.clear();
        while (waitpid(pid, &status, WNOHANG) == 0) {
            const double mb = ResidentMegabytes(pid);
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (mb > 0.0) samples.push_back({t, mb});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || samples.size() < 4) {
        state.SkipWithError("the game failed or ended too soon to be measured");
        return;
    }
    // Game time runs evenly with wall time in a headless run: the first minute's share of the samples.
    const double total = samples.back().wallSeconds;
    double firstMinute = samples.front().megabytes;
    for (const Sample& s : samples)
        if (s.wallSeconds <= total / minutes) firstMinute = s.megabytes;
    const double last = samples.back().megabytes;
    const double growth = firstMinute > 0.0 ? (last - firstMinute) / firstMinute * 100.0 : 0.0;
    state.counters["rss_first_minute_mb"] = firstMinute;
    state.counters["rss_end_mb"] = last;
    state.counters["rss_growth_percent"] = growth;
    std::printf("survival run of %d game minutes (%.0f s of wall time):\n", minutes, total);
    std::printf("  %-52s %10.1f MB\n", "resident set after the first minute", firstMinute);
    std::printf("  %-52s %10.1f MB\n", "resident set at the end", last);
    std::printf("  %-52s %10.2f %%      goal <= 5.00 %%: %s\n", "growth", growth, growth <= 5.0 ? "met" : "NOT met");
}

BENCHMARK(BM_SurvivalResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
