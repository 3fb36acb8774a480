// Foundation costs: a random draw (against a bare twister step), a metres-to-points conversion
// (against the two multiplications it comes down to), an MD5 digest per KiB, and a save of a
// settings-sized store (fourteen values: file, digest and secure-store record, each written
// atomically) against writing the same bytes atomically once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "Game/Settings/KeychainWrapper.h"
#include "Engine/Files/AtomicFile.h"
#include "Engine/engine.h"
#include "Game/Foundation/Random.h"
#include "Game/Settings/ISecurePersister.h"
#include "Engine/Files/MD5.h"
#include "Game/Settings/Persister.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Utils/ScreenUtils.h"
#include "Platform/Desktop/FileSecureItemStore.h"

namespace {

// Seeded with a constant, so each run draws the same sequence. The modulo by 101 brings a draw
// into 0 to 100, so the baseline pays for a range reduction as well as the twister step.
void BM_BareTwister(benchmark::State& state) {
    std::mt19937 twister(1);
    for (auto _ : state) benchmark::DoNotOptimize(twister() % 101u);
}
BENCHMARK(BM_BareTwister);

void BM_RandomInt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::Random::Int(0, 101));
}
BENCHMARK(BM_RandomInt);

void BM_RandomFloat(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::Random::Float(10.0f, 20.0f));
}
BENCHMARK(BM_RandomFloat);

void BM_BareScale(benchmark::State& state) {
    // Volatile makes the compiler load k for each of the two multiplications. With a plain
    // constant it could work out the result (48, 80) beforehand and leave nothing to time.
    volatile float k = 32.f;
    engine::CCPoint p(1.5f, 2.5f);
    for (auto _ : state) {
        engine::CCPoint r(p.x * k, p.y * k);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BareScale);

void BM_PhysicsToScreen(benchmark::State& state) {
    engine::CCEGLView::sharedOpenGLView()->setFrameSize(1136, 640);
    // 1136 / 568 and 640 / 320 are both 2, so the frame and the design size have the same shape
    // and the no-border policy has nothing to crop.
    engine::CCEGLView::sharedOpenGLView()->setDesignResolutionSize(568, 320, engine::kResolutionNoBorder);
    game::ScreenUtils::ResetForTesting();
    engine::CCPoint p(1.5f, 2.5f);
    for (auto _ : state) benchmark::DoNotOptimize(game::ScreenUtils::PhysicsToScreen(p));
}
BENCHMARK(BM_PhysicsToScreen);

void BM_MD5PerKiB(benchmark::State& state) {
    const std::string bytes(static_cast<size_t>(state.range(0)) * 1024, 'q');
    for (auto _ : state) {
        // A new digest object for each pass, as a finalized one can't be fed again; its setup and
        // the hex formatting are therefore part of the time.
        engine::MD5 md5;
        md5.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
        benchmark::DoNotOptimize(md5.Finalize().HexDigest());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
// At 1 KiB the fixed cost of a digest weighs most; at 64 KiB (65,536 bytes a pass) it is spread
// thin and the rate nears that of the hashing alone.
BENCHMARK(BM_MD5PerKiB)->Arg(1)->Arg(64);

// mkdtemp fills in the X's in place, so the pattern must be a writable local array, copied into
// the returned string. The trailing slash lets callers append a bare file name. If no folder can
// be made, the result is /tmp/ itself.
std::string MakeFolder() {
    char tmpl[] = "/tmp/quill-bench-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    return dir ? std::string(dir) + "/" : std::string("/tmp/");
}

class SettingsSizedStore : public game::Persister {
public:
    SettingsSizedStore() : Persister("bench.dat") {
        // The literals choose the stored types: bool, float and long.
        for (int i = 0; i < 7; ++i) AddValue("Flag" + std::to_string(i), true);
        for (int i = 0; i < 4; ++i) AddValue("Volume" + std::to_string(i), 1.0f);
        for (int i = 0; i < 3; ++i) AddValue("Choice" + std::to_string(i), 1L);
    }
};

void BM_AtomicWriteOnly(benchmark::State& state) {
    const std::string folder = MakeFolder();
    const std::string bytes(150, 'x');
    for (auto _ : state) engine::WriteFileAtomically(folder + "plain.dat", bytes);
}
BENCHMARK(BM_AtomicWriteOnly)->Unit(benchmark::kMicrosecond);

void BM_PersisterSetValue(benchmark::State& state) {
    const std::string folder = MakeFolder();
    game::SetWritableFolder(folder);
    // Set before the store is built, with its records in the same new folder as the data file.
    game::ISecurePersister::SetInstance(
        std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(folder)));
    SettingsSizedStore store;
    long i = 0;
    // The counter is a long, like the value Choice0 was added with, and rises so that no call
    // repeats the value of the one before.
    for (auto _ : state) store.SetValue("Choice0", ++i);  // saves at once
    // The instance is global, so it is dropped here to keep later benchmarks from writing into
    // this one's folder.
    game::ISecurePersister::SetInstance(nullptr);
}
BENCHMARK(BM_PersisterSetValue)->Unit(benchmark::kMicrosecond);

}  // namespace
