// Text lookup with placeholder filling, as the quest list and the HUD do it: the current
// table, category, id, then the placeholders replaced. The baseline is the bare lookup;
// a language change (building a whole table) is measured for comparison. The ratios to the bare
// lookup are medians of paired samples (a batch of each, timed by turns in one benchmark), which a
// loaded machine moves far less than a ratio of the benchmarks' means (printed beside them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PairedSamples.h"

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextFormat.h"
#include "Game/Texts/TextLanguages.h"
#include "Game/Texts/TextManager.h"

namespace {

using game::TextManager;

void SelectGerman() {
    static const bool once = [] {
        TextManager::Instance().SetLanguage(game::lang::German);
        return true;
    }();
    (void)once;
}

void BM_LookupOnly(benchmark::State& state) {
    SelectGerman();
    TextManager& tm = TextManager::Instance();
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&tm.Text(16, id));
        id = (id + 1) % 30;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupOnly);

void BM_LookupAndFillNamedPlaceholder(benchmark::State& state) {
    SelectGerman();
    TextManager& tm = TextManager::Instance();
    int id = 0;
    for (auto _ : state) {
        std::string text = tm.Text(16, id);
        game::StringUtils::ReplaceAll(text, "{threshold_distance}", game::StringUtils::FormatDistance(1250.f, true));
        game::StringUtils::ReplaceNumber(text, "{threshold}", 250.f);
        benchmark::DoNotOptimize(text.data());
        id = (id + 1) % 30;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupAndFillNamedPlaceholder);

void BM_LookupAndFillLabelArgument(benchmark::State& state) {
    SelectGerman();
    TextManager& tm = TextManager::Instance();
    for (auto _ : state) {
        std::string text = game::FillFirstArgument(tm.Text(1, 64), "3");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupAndFillLabelArgument);

void BM_FontFileFromCache(benchmark::State& state) {
    SelectGerman();
    TextManager& tm = TextManager::Instance();
    const std::string base = "fonts/basic";
    for (auto _ : state) benchmark::DoNotOptimize(tm.GetFontFile(base));
}
BENCHMARK(BM_FontFileFromCache);

void BM_LanguageChange(benchmark::State& state) {
    TextManager& tm = TextManager::Instance();
    int i = 0;
    for (auto _ : state) {
        tm.SetLanguage(i++ % 2 ? game::lang::French : game::lang::German);
    }
    tm.SetLanguage(game::lang::German);
}
BENCHMARK(BM_LanguageChange);

// The work of each benchmark above, one operation a call, for the paired samples.
struct Work {
    const char* name;  // the benchmark that times it alone
    int batch;         // operations a sample
    std::function<void()> once;
};

std::vector<Work> Works() {
    TextManager& tm = TextManager::Instance();
    static int id = 0;
    static int language = 0;
    return {
        {"BM_LookupAndFillNamedPlaceholder", 256,
         [&tm] {
             std::string text = tm.Text(16, id);
             game::StringUtils::ReplaceAll(text, "{threshold_distance}", game::StringUtils::FormatDistance(1250.f, true));
             game::StringUtils::ReplaceNumber(text, "{threshold}", 250.f);
             benchmark::DoNotOptimize(text.data());
             id = (id + 1) % 30;
         }},
        {"BM_LookupAndFillLabelArgument", 256,
         [&tm] {
             std::string text = game::FillFirstArgument(tm.Text(1, 64), "3");
             benchmark::DoNotOptimize(text.data());
         }},
        {"BM_FontFileFromCache", 256, [&tm] { benchmark::DoNotOptimize(tm.GetFontFile("fonts/basic")); }},
        {"BM_LanguageChange", 1,
         [&tm] { tm.SetLanguage(language++ % 2 ? game::lang::French : game::lang::German); }},
    };
}

struct PairedResult {
    const char* name;
    benchsupport::PairedMedians medians;  // seconds an operation, against a bare lookup
};
std::vector<PairedResult> g_paired;

double SecondsPerOperation(const std::function<void()>& once, int batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) once();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / batch;
}

// Each work's batch paired with a batch of bare lookups, by turns.
void BM_PairedAgainstLookup(benchmark::State& state) {
    SelectGerman();
    TextManager& tm = TextManager::Instance();
    int id = 0;
    const std::function<void()> lookup = [&] {
        benchmark::DoNotOptimize(&tm.Text(16, id));
        id = (id + 1) % 30;
    };
    constexpr int kLookupBatch = 1024;
    g_paired.clear();
    for (auto _ : state) {
        for (const Work& work : Works()) {
            std::vector<double> measured, baseline;
            for (int pair = 0; pair < 100; ++pair) {
                const bool workFirst = pair % 2 == 0;
                double w = 0, b = 0;
                if (workFirst) w = SecondsPerOperation(work.once, work.batch);
                b = SecondsPerOperation(lookup, kLookupBatch);
                if (!workFirst) w = SecondsPerOperation(work.once, work.batch);
                measured.push_back(w);
                baseline.push_back(b);
            }
            g_paired.push_back({work.name, benchsupport::MediansOfPairs(measured, baseline)});
        }
    }
    tm.SetLanguage(game::lang::German);
}
BENCHMARK(BM_PairedAgainstLookup)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints each work's median ratio to the bare lookup, with the ratio of the benchmarks' means beside it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) m_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const {
        if (g_paired.empty()) return;
        std::printf("\nRatio to a bare lookup (%.1f ns, median of the paired samples' lookups), median of %zu pairs; "
                    "the ratio of the benchmarks' means after it:\n",
                    1e9 * g_paired.front().medians.baseline, g_paired.front().medians.pairs);
        auto base = m_nanoseconds.find("BM_LookupOnly");
        for (const PairedResult& r : g_paired) {
            std::printf("  %-36s %10.1f ns %10.1f x", r.name, 1e9 * r.medians.measured, r.medians.ratio);
            auto alone = m_nanoseconds.find(r.name);
            if (base != m_nanoseconds.end() && alone != m_nanoseconds.end() && base->second > 0)
                std::printf("   (means %.1f x)", alone->second / base->second);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> m_nanoseconds;  // in each benchmark's own time unit
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
