// The game as a player runs it: the release binary started headless, once per figure, each in a
// fresh data folder. Draw calls per frame of the menus and of a busy survival level (the game's own
// --stats line), each zone's fill, the fill the renderer's shortcuts save (the same level drawn
// with them on and off in this run), the syncs and renames of a launch until the main menu takes touches
// (counted by strace from outside)
// and the survival level's load time over a plain launch's, with the longest frame of its first
// second. Each figure is printed against its goal.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BenchInput.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int status = -1;
    std::string output;
    double seconds = 0;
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
    auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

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
void PageDrawCalls(benchmark::State& state, const char* what, int x, int y) {
    const std::string folder = FreshDataDir();
    const std::string script = folder + "open-page.txt";
    {
        std::ofstream out(script);
        out << "300 down 0 " << x << " " << y << "\n302 up 0 " << x << " " << y << "\n";
    }
    DrawCalls(state, what, "--frames 1500 --input '" + script + "'", folder);
}

// The world map, from the adventure card, and the shop, from its button.
void BM_MapDrawCalls(benchmark::State& state) { PageDrawCalls(state, "world map:", 768, 280); }
void BM_ShopDrawCalls(benchmark::State& state) { PageDrawCalls(state, "shop:", 930, 580); }

// A survival run played for a minute: the hero fights and jumps through streamed segments.
void BM_LevelDrawCalls(benchmark::State& state) {
    const std::string folder = FreshDataDir();
    const std::string script = benchsupport::WriteStrikesAndJumps(folder + "strikes-and-jumps.txt", 3600);
    DrawCalls(state, "busy survival level:", "--survival --frames 3600 --input '" + script + "'", folder);
}

// The same level, the same frames, drawn with the fill shortcuts and without: the whole process's
// CPU per frame (the software rasteriser's threads are most of it).
void BM_LevelFillSaved(benchmark::State& state) {
    Stats on, off;
    Run runOn, runOff;
    for (auto _ : state) {
        runOff = RunGame("--stats --survival --frames 600", FreshDataDir(), "QUILL_RENDER_SHORTCUTS=off");
        runOn = RunGame("--stats --survival --frames 600", FreshDataDir());
        off = ParseStats(runOff.output);
        on = ParseStats(runOn.output);
    }
    if (!Check(state, runOff, &off) || !Check(state, runOn, &on)) return;
    double saved = off.processMedian > 0 ? 100 * (1 - on.processMedian / off.processMedian) : 0;
    state.counters["process_ms_without"] = off.processMedian;
    state.counters["process_ms_with"] = on.processMedian;
    state.counters["saved_pct"] = saved;
    std::printf("fill: whole-process CPU per level frame %.2f ms without the shortcuts, %.2f ms with them\n",
                off.processMedian, on.processMedian);
    Verdict("CPU per frame saved by the fill shortcuts", saved, "%", 0, false);
}

// Each zone's survival level played for ten seconds by the strikes-and-jumps script: the fill a
// frame makes (blended and opaque, in screens of the window), its draw calls, and the whole
// process's CPU a frame (the software rasteriser's threads are most of it). Each zone is also run
// with the renderer's shortcuts off (the same seed, script and frames), so the line shows the fill
// the layers ask for before the renderer cuts it and after.
void BM_ZoneFill(benchmark::State& state) {
    const char* zones[] = {"forest", "city", "cave", "swamp"};
    Stats stats[4], plain[4];
    Run runs[4], plainRuns[4];
    for (auto _ : state) {
        for (int z = 0; z < 4; ++z) {
            for (bool shortcuts : {false, true}) {
                const std::string folder = FreshDataDir();
                const std::string script = benchsupport::WriteStrikesAndJumps(folder + "strikes-and-jumps.txt", 600);
                Run run = RunGame(std::string("--stats --survival --zone ") + zones[z] + " --frames 600 --input '" +
                                      script + "'",
                                  folder, shortcuts ? "" : "QUILL_RENDER_SHORTCUTS=off");
                (shortcuts ? stats[z] : plain[z]) = ParseStats(run.output);
                (shortcuts ? runs[z] : plainRuns[z]) = std::move(run);
            }
        }
    }
    for (int z = 0; z < 4; ++z) {
        if (!Check(state, runs[z], &stats[z]) || !Check(state, plainRuns[z], &plain[z])) return;
        if (!stats[z].fillFound || !plain[z].fillFound) {
            state.SkipWithError("no fill figures in the game's --stats line");
            return;
        }
    }
    for (int z = 0; z < 4; ++z) {
        const Stats& s = stats[z];
        const Stats& before = plain[z];
        const std::string zone = zones[z];
        state.counters[zone + "_blended_screens"] = s.blendedMedian;
        state.counters[zone + "_opaque_screens"] = s.opaqueMedian;
        state.counters[zone + "_process_ms"] = s.processMedian;
        state.counters[zone + "_blended_screens_uncut"] = before.blendedMedian;
        std::printf("%s: fill per frame median/max in screens: blended %.2f/%.2f, opaque %.2f/%.2f; draw calls %.0f/%.0f; "
                    "whole-process CPU %.2f ms\n",
                    zones[z], s.blendedMedian, s.blendedMax, s.opaqueMedian, s.opaqueMax, s.drawsMedian, s.drawsMax,
                    s.processMedian);
        std::printf("%s: before the renderer's cuts (shortcuts off): blended %.2f/%.2f, opaque %.2f/%.2f; "
                    "whole-process CPU %.2f ms\n",
                    zones[z], before.blendedMedian, before.blendedMax, before.opaqueMedian, before.opaqueMax,
                    before.processMedian);
        Verdict((zone + ": blended fill per frame, median").c_str(), s.blendedMedian, "screens", 2);
        Verdict((zone + ": blended fill per frame, most").c_str(), s.blendedMax, "screens", 2);
        Verdict((zone + ": draw calls per frame, most").c_str(), s.drawsMax, "calls", 25);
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

// A one-frame launch into the menu against a one-frame launch into a survival level, each in its
// own fresh folder, alternated five times: the medians' difference is the level's load.
void BM_SurvivalLoad(benchmark::State& state) {
    std::vector<double> plain, survival;
    Run last, firstSecond;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            last = RunGame("--frames 1", FreshDataDir());
            if (last.status != 0) break;
            plain.push_back(last.seconds);
            last = RunGame("--survival --frames 1", FreshDataDir());
            if (last.status != 0) break;
            survival.push_back(last.seconds);
        }
        firstSecond = RunGame("--stats --survival --frames 60", FreshDataDir());
    }
    Stats stats = ParseStats(firstSecond.output);
    if (!Check(state, last) || !Check(state, firstSecond, &stats)) return;
    double extra = Median(survival) - Median(plain);
    state.counters["plain_launch_s"] = Median(plain);
    state.counters["survival_launch_s"] = Median(survival);
    state.counters["level_load_s"] = extra;
    state.counters["first_second_longest_ms"] = stats.firstLongest;
    std::printf("launch to the first frame: plain %.3f s, survival %.3f s\n", Median(plain), Median(survival));
    Verdict("survival level ready after a plain launch's work", extra, "s", 0.12);
    Verdict("longest main-thread frame of the level's first second", stats.firstLongest, "ms", 50);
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
