// The game as a player runs it, once per figure, each in a fresh data folder. The menus, the pages
// and the launch run the release binary headless (the game's own --stats line; the launch's syncs
// and renames counted by strace from outside until the main menu takes touches; the main thread's
// work of the survival level's load, with the longest frame of its first second). The
// survival levels run in a child of this process instead, the game started as --survival starts
// it, played by the level bot with the hero kept running (BenchHero.h: the game program's scripted
// hero died at 51 m and the run measured the game-over screen): the busy level's draw calls, each
// zone's fill, the rasteriser's CPU a frame and the main thread's longest frame wait, and the fill
// the renderer's shortcuts save (the same level drawn with them on and off in this run). Each figure is printed against its goal.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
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

namespace {

namespace fs = std::filesystem;

struct Run {
    int status = -1;
    std::string output;
};

std::string FreshDataDir() {
    char pattern[] = "/tmp/quill-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string();
}

// Runs the game with `args` (and `env` before it), its output captured.
Run RunGame(const std::string& args, const std::string& dataDir, const std::string& env = "",
            const std::string& wrapper = "") {
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " " + wrapper + " '" +
                          std::string(QUILL_GAME_BINARY) + "' --headless --data-dir '" + dataDir + "' " + args +
                          " 2>&1";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The --stats summary's figures.
struct Stats {
    bool found = false;
    double drawsMedian = 0, drawsMax = 0, trianglesMedian = 0, bindsMedian = 0, bindsMax = 0;
    double cpuMedian = 0, cpuMax = 0, processMedian = 0, firstLongest = 0;
    bool fillFound = false;
    double blendedMedian = 0, blendedMax = 0, opaqueMedian = 0, opaqueMax = 0;  // screens a frame
};

Stats ParseStats(const std::string& output) {
    Stats s;
    std::smatch m;
    static const std::regex line(
        "draw calls ([0-9]+)/([0-9]+), triangles ([0-9]+)/[0-9]+, texture binds ([0-9]+)/([0-9]+), main-thread ms "
        "([0-9.]+)/([0-9.]+), whole-process ms ([0-9.]+)/[0-9.]+; longest of the first [0-9]+ frames ([0-9.]+) ms");
    if (!std::regex_search(output, m, line)) return s;
    s.found = true;
    s.drawsMedian = std::stod(m[1]);
    s.drawsMax = std::stod(m[2]);
    s.trianglesMedian = std::stod(m[3]);
    s.bindsMedian = std::stod(m[4]);
    s.bindsMax = std::stod(m[5]);
    s.cpuMedian = std::stod(m[6]);
    s.cpuMax = std::stod(m[7]);
    s.processMedian = std::stod(m[8]);
    s.firstLongest = std::stod(m[9]);
    static const std::regex fill("fill in screens median/max: blended ([0-9.]+)/([0-9.]+), opaque ([0-9.]+)/([0-9.]+)");
    if (std::regex_search(output, m, fill)) {
        s.fillFound = true;
        s.blendedMedian = std::stod(m[1]);
        s.blendedMax = std::stod(m[2]);
        s.opaqueMedian = std::stod(m[3]);
        s.opaqueMax = std::stod(m[4]);
    }
    return s;
}

// A moment's main-thread milliseconds from the --stats lines ("stats: <name> at frame N after X ms
// of main-thread CPU"); below 0 when the run did not mark it.
double MomentMilliseconds(const std::string& output, const std::string& name) {
    std::smatch m;
    const std::regex line("stats: " + name + " at frame [0-9]+ after ([0-9.]+) ms of main-thread CPU");
    return std::regex_search(output, m, line) ? std::stod(m[1]) : -1;
}

double Median(std::vector<double> v) { return benchsupport::Median(std::move(v)); }

void Verdict(const char* figure, double value, const char* unit, double goal, bool lowerIsBetter = true) {
    bool met = lowerIsBetter ? value <= goal : value >= goal;
    std::printf("  %-52s %10.2f %-6s goal %s %.2f %s: %s\n", figure, value, unit, lowerIsBetter ? "<=" : ">=", goal,
                unit, met ? "met" : "NOT met");
}

bool Check(benchmark::State& state, const Run& run, const Stats* stats = nullptr) {
    if (run.status != 0) {
        state.SkipWithError(("the game failed:\n" + run.output.substr(0, 2000)).c_str());
        return false;
    }
    if (stats && !stats->found) {
        state.SkipWithError("no --stats line in the game's output");
        return false;
    }
    return true;
}

// One frame of a survival level run here: what the renderer drew (the frame before the one whose
// update saw it), and from one update of the level to the next the whole process's CPU, the main
// thread's, and the wall time in which the main thread did not run (its waits on the rasteriser's
// frames in flight, and the machine's other work).
struct LevelFrame {
    double drawCalls, blended, opaque;  // screens of the window
    double processMs, mainMs, waitMs;
    double rasterMs() const { return std::max(0.0, processMs - mainMs); }  // the other threads' CPU
};

struct LevelRun {
    bool ran = false;
    std::vector<LevelFrame> frames;  // the level's frames after its first second
    int levelFrames = 0, revives = 0;
};

double Milliseconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return 1e3 * double(ts.tv_sec) + double(ts.tv_nsec) / 1e6;
}

// Scheduled after the game layer: keeps each frame's figures and the hero running.
class LevelSampler : public engine::CCObject {
public:
    explicit LevelSampler(LevelRun& run) : m_run(run) {}
    void update(float) override {
        const double process = Milliseconds(CLOCK_PROCESS_CPUTIME_ID), main = Milliseconds(CLOCK_THREAD_CPUTIME_ID),
                     wall = Milliseconds(CLOCK_MONOTONIC);
        game::LevelBase* level = game::LevelSession::Instance().GetCurrentLevel();
        const bool inLevel = level != nullptr && engine::CCDirector::sharedDirector()->getRunningScene() == level;
        if (inLevel) {
            if (benchsupport::KeepHeroRunning()) ++m_run.revives;
            // The first second of the level (its load and first frames) is the load bench's.
            if (++m_run.levelFrames > 60 && m_last && game::GameController::Instance().GetPauseCounter() == 0) {
                const engine::RenderStats& drawn = engine::CCDirector::sharedDirector()->getRenderer()->lastFrameStats();
                const double mainMs = main - m_main;
                m_run.frames.push_back({double(drawn.drawCalls), drawn.blendedScreens(), drawn.opaqueScreens(),
                                        process - m_process, mainMs, std::max(0.0, wall - m_wall - mainMs)});
            }
        }
        m_last = inLevel;
        m_process = process;
        m_main = main;
        m_wall = wall;
    }

private:
    LevelRun& m_run;
    bool m_last = false;
    double m_process = 0, m_main = 0, m_wall = 0;
};

// Runs a survival level of `frames` frames (in `zone`, else the zone a new player's saves hold) in
// a child of this process, played by the level bot with the hero kept running (BenchHero.h), in a
// fresh data folder; QUILL_RENDER_SHORTCUTS=off when `shortcuts` is false. Every run starts from a
// new process's state, as the game's does.
LevelRun RunLevelHere(std::optional<int> zone, int frames, bool shortcuts) {
    LevelRun run;
    const std::string folder = FreshDataDir();
    if (folder.empty()) return run;
    const std::string results = folder + "frames.bin";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (shortcuts)
            unsetenv("QUILL_RENDER_SHORTCUTS");
        else
            setenv("QUILL_RENDER_SHORTCUTS", "off", 1);
        LevelRun here;
        auto* sampler = new LevelSampler(here);
        auto* player = new benchsupport::BenchPlayer();
        benchsupport::SurvivalRunOptions options;
        options.frames = frames;
        options.nullRenderer = false;
        options.zone = zone;
        options.before = [&] {
            engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
            scheduler->scheduleUpdateForTarget(sampler, game::GameLayer::kUpdatePriority + 1, false);
            scheduler->scheduleUpdateForTarget(player, benchsupport::BenchPlayer::kPriority, false);
        };
        options.after = [&] {
            engine::CCScheduler* scheduler = engine::CCDirector::sharedDirector()->getScheduler();
            scheduler->unscheduleUpdateForTarget(sampler);
            scheduler->unscheduleUpdateForTarget(player);
        };
        const bool ran = benchsupport::RunSurvival(options).empty();
        std::ofstream out(results, std::ios::binary);
        const int counts[2] = {here.levelFrames, here.revives};
        out.write(reinterpret_cast<const char*>(counts), sizeof counts);
        out.write(reinterpret_cast<const char*>(here.frames.data()),
                  std::streamsize(here.frames.size() * sizeof(LevelFrame)));
        out.close();
        std::fflush(nullptr);
        _exit(ran && out ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(results, std::ios::binary);
        int counts[2] = {0, 0};
        in.read(reinterpret_cast<char*>(counts), sizeof counts);
        run.levelFrames = counts[0];
        run.revives = counts[1];
        for (LevelFrame f{}; in.read(reinterpret_cast<char*>(&f), sizeof f);) run.frames.push_back(f);
        run.ran = in.eof() && !run.frames.empty();
    }
    fs::remove_all(folder);
    return run;
}

double MedianOf(const LevelRun& run, double (*figure)(const LevelFrame&)) {
    std::vector<double> v;
    for (const LevelFrame& f : run.frames) v.push_back(figure(f));
    return benchsupport::Median(std::move(v));
}

double MostOf(const LevelRun& run, double (*figure)(const LevelFrame&)) {
    double most = 0;
    for (const LevelFrame& f : run.frames) most = std::max(most, figure(f));
    return most;
}

double DrawCallsOf(const LevelFrame& f) { return f.drawCalls; }
double BlendedOf(const LevelFrame& f) { return f.blended; }
double OpaqueOf(const LevelFrame& f) { return f.opaque; }
double ProcessOf(const LevelFrame& f) { return f.processMs; }
double RasterOf(const LevelFrame& f) { return f.rasterMs(); }
double WaitOf(const LevelFrame& f) { return f.waitMs; }

bool CheckLevel(benchmark::State& state, const LevelRun& run) {
    if (!run.ran) state.SkipWithError("the survival run here failed or drew no level frame after its first second");
    return run.ran;
}

// Prints the run's draw calls against their goal; false (the error given) when the run failed.
// The run is handed back through `ran`.
bool DrawCalls(benchmark::State& state, const char* what, const std::string& args, const std::string& folder = "",
               Run* ran = nullptr) {
    Run run;
    Stats stats;
    for (auto _ : state) {
        run = RunGame("--stats " + args, folder.empty() ? FreshDataDir() : folder);
        stats = ParseStats(run.output);
    }
    if (ran != nullptr) *ran = run;
    if (!Check(state, run, &stats)) return false;
    state.counters["draws_median"] = stats.drawsMedian;
    state.counters["draws_max"] = stats.drawsMax;
    state.counters["triangles_median"] = stats.trianglesMedian;
    state.counters["binds_median"] = stats.bindsMedian;
    state.counters["main_thread_ms_median"] = stats.cpuMedian;
    std::printf("%s\n", what);
    Verdict("draw calls per frame, median", stats.drawsMedian, "calls", 25);
    Verdict("draw calls per frame, most", stats.drawsMax, "calls", 25);
    if (stats.fillFound) {
        state.counters["blended_screens_median"] = stats.blendedMedian;
        Verdict("blended fill per frame, median", stats.blendedMedian, "screens", 2);
        Verdict("blended fill per frame, most", stats.blendedMax, "screens", 2);
    }
    return true;
}

// From the loader through the splash into the main menu, and ten seconds of it; and the main
// thread's work from the launch until the menu takes touches, leaving out the frames in which the
// logos and the splash only showed for their own time (the loader's start to its first step).
void BM_MenuDrawCalls(benchmark::State& state) {
    Run run;
    if (!DrawCalls(state, "menus:", "--frames 900", "", &run)) return;
    const double started = MomentMilliseconds(run.output, "loader started");
    const double stepsBegan = MomentMilliseconds(run.output, "loader steps began");
    const double menu = MomentMilliseconds(run.output, "main menu interactive");
    if (started < 0 || stepsBegan < started || menu < stepsBegan) {
        state.SkipWithError("the run marked no loader start, first load step or interactive main menu");
        return;
    }
    const double work = menu - (stepsBegan - started);
    state.counters["menu_interactive_work_s"] = work / 1000;
    std::printf("launch to the interactive main menu: %.0f ms of main-thread CPU, %.0f ms of it while the logos "
                "and the splash showed\n", menu, stepsBegan - started);
    Verdict("launch to the interactive main menu, main-thread work", work / 1000, "s", 0.3);
}

// A page opened from the main menu by a tap at (x, y) in frame 300 (the menu takes touches from
// about frame 260) and shown for twenty seconds, so that its frames are most of the run's.
bool PageDrawCalls(benchmark::State& state, const char* what, int x, int y, Run* ran = nullptr) {
    const std::string folder = FreshDataDir();
    const std::string script = folder + "open-page.txt";
    {
        std::ofstream out(script);
        out << "300 down 0 " << x << " " << y << "\n302 up 0 " << x << " " << y << "\n";
    }
    return DrawCalls(state, what, "--frames 1500 --input '" + script + "'", folder, ran);
}

// The world map, from the adventure card, and the shop, from its button. The map's opening is the
// main thread's work from the tap to the loaded map (the loader's frames and its step).
void BM_MapDrawCalls(benchmark::State& state) {
    Run run;
    if (!PageDrawCalls(state, "world map:", 768, 280, &run)) return;
    const double asked = MomentMilliseconds(run.output, "world map asked");
    const double loaded = MomentMilliseconds(run.output, "world map loaded");
    if (asked < 0 || loaded < asked) {
        state.SkipWithError("the run marked no opening of the world map: the tap did not open it");
        return;
    }
    state.counters["map_opening_ms"] = loaded - asked;
    std::printf("  %-52s %10.1f ms of main-thread CPU, from the tap to the loaded map\n", "opening the world map",
                loaded - asked);
}
void BM_ShopDrawCalls(benchmark::State& state) { PageDrawCalls(state, "shop:", 930, 580); }

// A survival run played for a minute: the hero fights and jumps through streamed segments. The
// default zone (a fresh folder's) first, then each other zone for a minute the same way.
void BM_LevelDrawCalls(benchmark::State& state) {
    const char* others[] = {"forest", "cave", "swamp"};  // the level types 2 to 4
    LevelRun run, zones[3];
    for (auto _ : state) {
        run = RunLevelHere(std::nullopt, 3600, true);
        for (int z = 0; z < 3; ++z) zones[z] = RunLevelHere(z + 2, 3600, true);
    }
    if (!CheckLevel(state, run)) return;
    for (const LevelRun& r : zones)
        if (!CheckLevel(state, r)) return;
    state.counters["draws_median"] = MedianOf(run, DrawCallsOf);
    state.counters["draws_max"] = MostOf(run, DrawCallsOf);
    state.counters["blended_screens_median"] = MedianOf(run, BlendedOf);
    state.counters["revives"] = run.revives;
    std::printf("busy survival level (%zu frames after the first second, %d revives):\n", run.frames.size(),
                run.revives);
    Verdict("draw calls per frame, median", MedianOf(run, DrawCallsOf), "calls", 25);
    Verdict("draw calls per frame, most", MostOf(run, DrawCallsOf), "calls", 25);
    Verdict("blended fill per frame, median", MedianOf(run, BlendedOf), "screens", 2);
    Verdict("blended fill per frame, most", MostOf(run, BlendedOf), "screens", 2);
    Verdict("longest frame wait of the main thread", MostOf(run, WaitOf), "ms", 50);
    for (int z = 0; z < 3; ++z) {
        const LevelRun& r = zones[z];
        const std::string zone = others[z];
        state.counters[zone + "_blended_screens_median"] = MedianOf(r, BlendedOf);
        std::printf("%s, a minute (%zu frames after the first second, %d revives):\n", others[z], r.frames.size(),
                    r.revives);
        Verdict((zone + ": draw calls per frame, most").c_str(), MostOf(r, DrawCallsOf), "calls", 25);
        Verdict((zone + ": blended fill per frame, median").c_str(), MedianOf(r, BlendedOf), "screens", 2);
        Verdict((zone + ": blended fill per frame, most").c_str(), MostOf(r, BlendedOf), "screens", 2);
        Verdict((zone + ": longest frame wait of the main thread").c_str(), MostOf(r, WaitOf), "ms", 50);
    }
}

// The same level, the same frames, drawn with the fill shortcuts and without: the whole process's
// CPU per frame (the software rasteriser's threads are most of it).
void BM_LevelFillSaved(benchmark::State& state) {
    LevelRun on, off;
    for (auto _ : state) {
        off = RunLevelHere(std::nullopt, 600, false);
        on = RunLevelHere(std::nullopt, 600, true);
    }
    if (!CheckLevel(state, off) || !CheckLevel(state, on)) return;
    const double without = MedianOf(off, ProcessOf), with = MedianOf(on, ProcessOf);
    const double saved = without > 0 ? 100 * (1 - with / without) : 0;
    state.counters["process_ms_without"] = without;
    state.counters["process_ms_with"] = with;
    state.counters["saved_pct"] = saved;
    std::printf("fill: whole-process CPU per level frame %.2f ms without the shortcuts, %.2f ms with them\n", without,
                with);
    Verdict("CPU per frame saved by the fill shortcuts", saved, "%", 0, false);
}

// Each zone's survival level played for ten seconds by the level bot, the hero kept running: the
// fill a frame makes (blended and opaque, in screens of the window), its draw calls, the whole
// process's CPU a frame and the rasteriser's (the process's other threads: LP_NUM_THREADS, four
// unless set), and the main thread's longest wait in a frame. Each zone is also run with the
// renderer's shortcuts off (the same seed and frames), so the line shows the fill the layers
// ask for before the renderer cuts it and after.
void BM_ZoneFill(benchmark::State& state) {
    const char* zones[] = {"city", "forest", "cave", "swamp"};  // the level types 1 to 4
    LevelRun runs[4], plain[4];
    for (auto _ : state) {
        for (int z = 0; z < 4; ++z) {
            plain[z] = RunLevelHere(z + 1, 600, false);
            runs[z] = RunLevelHere(z + 1, 600, true);
        }
    }
    for (int z = 0; z < 4; ++z)
        if (!CheckLevel(state, runs[z]) || !CheckLevel(state, plain[z])) return;
    for (int z = 0; z < 4; ++z) {
        const LevelRun& r = runs[z];
        const LevelRun& before = plain[z];
        const std::string zone = zones[z];
        state.counters[zone + "_blended_screens"] = MedianOf(r, BlendedOf);
        state.counters[zone + "_opaque_screens"] = MedianOf(r, OpaqueOf);
        state.counters[zone + "_process_ms"] = MedianOf(r, ProcessOf);
        state.counters[zone + "_raster_ms"] = MedianOf(r, RasterOf);
        state.counters[zone + "_wait_ms_max"] = MostOf(r, WaitOf);
        state.counters[zone + "_blended_screens_uncut"] = MedianOf(before, BlendedOf);
        std::printf("%s: fill per frame median/max in screens: blended %.2f/%.2f, opaque %.2f/%.2f; draw calls "
                    "%.0f/%.0f; whole-process CPU %.2f ms, the rasteriser's %.2f ms; frame wait most %.1f ms\n",
                    zones[z], MedianOf(r, BlendedOf), MostOf(r, BlendedOf), MedianOf(r, OpaqueOf), MostOf(r, OpaqueOf),
                    MedianOf(r, DrawCallsOf), MostOf(r, DrawCallsOf), MedianOf(r, ProcessOf), MedianOf(r, RasterOf),
                    MostOf(r, WaitOf));
        std::printf("%s: before the renderer's cuts (shortcuts off): blended %.2f/%.2f, opaque %.2f/%.2f; "
                    "whole-process CPU %.2f ms, the rasteriser's %.2f ms\n",
                    zones[z], MedianOf(before, BlendedOf), MostOf(before, BlendedOf), MedianOf(before, OpaqueOf),
                    MostOf(before, OpaqueOf), MedianOf(before, ProcessOf), MedianOf(before, RasterOf));
        Verdict((zone + ": blended fill per frame, median").c_str(), MedianOf(r, BlendedOf), "screens", 2);
        Verdict((zone + ": blended fill per frame, most").c_str(), MostOf(r, BlendedOf), "screens", 2);
        Verdict((zone + ": draw calls per frame, most").c_str(), MostOf(r, DrawCallsOf), "calls", 25);
        Verdict((zone + ": rasteriser CPU per frame, median").c_str(), MedianOf(r, RasterOf), "ms", 16);
        Verdict((zone + ": longest frame wait after the first second").c_str(), MostOf(r, WaitOf), "ms", 50);
    }
}

// The syncs and renames of one launch traced by strace, split where the game printed its --stats
// lines (after its last frame, before it shuts down).
struct LaunchSyncs {
    int syncs = 0, renames = 0;          // until the last frame
    int exitSyncs = 0, exitRenames = 0;  // while it shut down
};

LaunchSyncs CountLaunchSyncs(const std::string& trace) {
    static const std::regex sync("^[0-9]+ +(fsync|fdatasync)\\(");
    static const std::regex rename("^[0-9]+ +(rename|renameat|renameat2)\\(");
    static const std::regex statsLine("^[0-9]+ +write\\(1, \"stats: ");
    std::istringstream in(trace);
    LaunchSyncs counted;
    bool exiting = false;
    for (std::string row; std::getline(in, row);) {
        if (std::regex_search(row, statsLine)) exiting = true;
        if (std::regex_search(row, sync)) ++(exiting ? counted.exitSyncs : counted.syncs);
        if (std::regex_search(row, rename)) ++(exiting ? counted.exitRenames : counted.renames);
    }
    return counted;
}

// Three launches in one folder, each quitting in the frame in which the main menu takes touches
// (found by a run of its own first): the first makes every file; the second makes the backups of
// the collections it loads; later ones find everything saved. The syncs (fsync and fdatasync) and
// renames are counted from outside by strace up to that frame, and those of the shutdown apart.
void BM_LaunchFsyncs(benchmark::State& state) {
    const char* names[] = {"first", "second", "later"};
    LaunchSyncs counts[3];
    Run runs[3];
    int menuFrame = 0;
    for (auto _ : state) {
        const Run probe = RunGame("--stats --frames 600", FreshDataDir());
        std::smatch m;
        static const std::regex moment("stats: main menu interactive at frame ([0-9]+)");
        if (!std::regex_search(probe.output, m, moment)) {
            state.SkipWithError("the launch marked no interactive main menu in 600 frames");
            return;
        }
        menuFrame = std::stoi(m[1]);
        const std::string dir = FreshDataDir();
        for (int i = 0; i < 3; ++i) {
            const std::string trace = dir + "strace.txt";
            runs[i] = RunGame("--stats --frames " + std::to_string(menuFrame), dir, "",
                              "strace -f -s 16 -o '" + trace +
                                  "' -e trace=fsync,fdatasync,rename,renameat,renameat2,write");
            std::ifstream in(trace);
            std::stringstream text;
            text << in.rdbuf();
            counts[i] = CountLaunchSyncs(text.str());
            fs::remove(trace);
        }
    }
    for (const Run& run : runs) {
        if (!Check(state, run)) return;
        if (run.output.find("main menu interactive at frame " + std::to_string(menuFrame)) == std::string::npos) {
            state.SkipWithError("a traced launch did not reach the interactive main menu in its last frame");
            return;
        }
    }
    std::printf("launch until the main menu takes touches at frame %d (fsync + fdatasync, renames; the shutdown's "
                "after the +):", menuFrame);
    for (int i = 0; i < 3; ++i) {
        state.counters[std::string("fsyncs_") + names[i] + "_launch"] = counts[i].syncs;
        state.counters[std::string("renames_") + names[i] + "_launch"] = counts[i].renames;
        state.counters[std::string("fsyncs_") + names[i] + "_shutdown"] = counts[i].exitSyncs;
        std::printf(" %s %d + %d, %d + %d;", names[i], counts[i].syncs, counts[i].exitSyncs, counts[i].renames,
                    counts[i].exitRenames);
    }
    std::printf("\n");
    Verdict("syncs of the first launch (a new folder)", counts[0].syncs, "calls", 15);
    Verdict("syncs of the second launch (backups made)", counts[1].syncs, "calls", 15);
    Verdict("syncs of a later plain launch", counts[2].syncs, "calls", 15);
}

// The survival level's load: the main thread's work from the loader's first step to the loaded
// level (the moments --stats prints), what a survival launch does beyond a plain one, in three
// launches each in its own fresh folder (a launch of one frame quits on the loading screen, before
// the first step). The longest main-thread frame of the first second, the load step's among them.
void BM_SurvivalLoad(benchmark::State& state) {
    std::vector<double> load, longest;
    Run last;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            last = RunGame("--stats --survival --frames 60", FreshDataDir());
            const Stats stats = ParseStats(last.output);
            if (!Check(state, last, &stats)) return;
            const double stepsBegan = MomentMilliseconds(last.output, "loader steps began");
            const double loaded = MomentMilliseconds(last.output, "level loaded");
            if (stepsBegan < 0 || loaded < stepsBegan) {
                state.SkipWithError("the survival launch marked no first load step or loaded level in 60 frames");
                return;
            }
            load.push_back((loaded - stepsBegan) / 1000);
            longest.push_back(stats.firstLongest);
        }
    }
    state.counters["level_load_s"] = Median(load);
    state.counters["first_second_longest_ms"] = Median(longest);
    std::printf("survival level: medians of %zu launches\n", load.size());
    Verdict("level load, main-thread work of its steps", Median(load), "s", 0.12);
    Verdict("longest main-thread frame of the level's first second", Median(longest), "ms", 50);
}

}  // namespace

BENCHMARK(BM_MenuDrawCalls)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MapDrawCalls)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ShopDrawCalls)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelDrawCalls)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelFillSaved)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ZoneFill)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LaunchFsyncs)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SurvivalLoad)->Iterations(1)->Unit(benchmark::kSecond);
