// Generation of the whole placeholder resource pack (tools/respack) into a fresh folder, as the
// build does it, with 8 worker processes. Goals: under 60 s on 8 cores (the reported real time),
// and a pack under 60 MB (the "MB" counter).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

std::string GeneratorCommand(const fs::path& out, int jobs) {
    const std::string src = QUILL_SOURCE_DIR;
    return Quote(QUILL_PYTHON) + " " + Quote(src + "/tools/respack/generate.py") + " --manifest " +
           Quote(src + "/resources/manifest.txt") + " --texts " + Quote(src + "/Game/Texts") + " --out " +
           Quote(out.string()) + " --jobs " + std::to_string(jobs) + " > /dev/null";
}

double FolderMegabytes(const fs::path& dir) {
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) bytes += e.file_size();
    return double(bytes) / (1024.0 * 1024.0);
}

void BM_GenerateWholePack(benchmark::State& state) {
    const fs::path out = fs::temp_directory_path() / ("quill_pack_bench_" + std::to_string(::getpid()));
    double megabytes = 0;
    for (auto _ : state) {
        fs::remove_all(out);
        if (std::system(GeneratorCommand(out, static_cast<int>(state.range(0))).c_str()) != 0) {
            state.SkipWithError("the generator failed");
            break;
        }
        megabytes = FolderMegabytes(out);
    }
    state.counters["MB"] = megabytes;
    fs::remove_all(out);
}
BENCHMARK(BM_GenerateWholePack)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
