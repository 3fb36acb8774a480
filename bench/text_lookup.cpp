// Text lookup with placeholder filling, as the quest list and the HUD do it: the current
// table, category, id, then the placeholders replaced. The baseline is the bare lookup;
// a language change (building a whole table) is measured for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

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

// Prints each benchmark's time per lookup as a ratio to the bare lookup of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) m_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const {
        auto base = m_nanoseconds.find("BM_LookupOnly");
        if (base == m_nanoseconds.end() || base->second <= 0) return;
        std::printf("\nRatio to BM_LookupOnly (%.1f ns per lookup):\n", base->second);
        for (const auto& [name, time] : m_nanoseconds) {
            std::printf("  %-36s %10.1f x\n", name.c_str(), time / base->second);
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
