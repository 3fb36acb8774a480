// Progress and cloud sync costs, in milliseconds: a save of every progress collection (five
// stores, each file, digest and secure-store record written atomically) against writing the same
// bytes atomically once; a launch's load of them (with the backups it writes); and a full
// synchronisation round trip (find, decide, upload, acknowledgement) on the embedded cloud store;
// and what saving one setting costs the main thread, saved at once and by the save writer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Game/Settings/KeychainWrapper.h"
#include "Engine/Files/AtomicFile.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Settings/ISecurePersister.h"
#include "Game/Settings/SaveWriter.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Texts/TextManager.h"
#include "Platform/Desktop/FileSecureItemStore.h"
#include "Platform/Desktop/SqliteCloudStore.h"

namespace {

using namespace game;

// A data folder holding a played profile.
class Profile {
public:
    Profile() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        m_folder = tmpl + "/";
        static bool catalogues = false;
        if (!catalogues) {
            TextManager::Instance().SetLanguage(LanguageEnglish);
            EquipmentCatalogue::Instance().Init();
            ShopCatalogue::Instance().Init();
            catalogues = true;
        }
        SetWritableFolder(m_folder);
        ISecurePersister::SetInstance(
            std::make_unique<game::KeychainWrapper>(std::make_unique<platform::FileSecureItemStore>(m_folder)));
        StartProgressServices();
        // What a few weeks of play leave behind.
        Inventory::Instance().Add(ProductCrystals, 100000);
        for (int item : {600, 601, 602, 610, 611, 612, 613, 614, 615, 11, 21, 17, 100, 200, 300, 400, 702})
            Inventory::Instance().Buy(item);
        for (int level = 0; level < 30; ++level) {
            LevelProgress r;
            r.state = LevelProgress::kCompleted;
            r.score = 1000u + static_cast<uint32_t>(level);
            r.quest = 7;
            r.time = 33.3f;
            GameProgress::Instance().SetLevelResult(level, r);
        }
        for (int id = 12; id < 57; ++id)
            for (int k = 0; k < 5; ++k) GameAchievements::Instance().Increment(static_cast<AchievementId>(id));
        GameAchievements::Instance().ReportChanged(false);
    }
    ~Profile() {
        DestroyProgressServices();
        ISecurePersister::SetInstance(nullptr);
        std::filesystem::remove_all(m_folder);
    }
    const std::string& Folder() const { return m_folder; }

    static std::vector<CloudStorage*> Stores() {
        return {Inventory::Instance().GetStorage(), CharacterData::Instance().GetStorage(),
                GameAchievements::Instance().GetStorage(), GameQuests::Instance().GetStorage(),
                GameProgress::Instance().GetStorage()};
    }

private:
    std::string m_folder;
};

void BM_WriteSameBytesOnce(benchmark::State& state) {
    Profile profile;
    std::string bytes;
    for (CloudStorage* s : Profile::Stores()) {
        Json::Value doc;
        s->SaveTo(doc);
        bytes += doc.toStyledString();
    }
    const std::string path = profile.Folder() + "baseline.bin";
    for (auto _ : state) benchmark::DoNotOptimize(engine::WriteFileAtomically(path, bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteSameBytesOnce)->Unit(benchmark::kMillisecond);

void BM_SaveAllCollections(benchmark::State& state) {
    Profile profile;
    for (auto _ : state)
        for (CloudStorage* s : Profile::Stores()) benchmark::DoNotOptimize(s->SaveLocal(true));
}
BENCHMARK(BM_SaveAllCollections)->Unit(benchmark::kMillisecond);

void BM_LoadAllCollections(benchmark::State& state) {
    Profile profile;
    for (auto _ : state) {
        DestroyProgressServices();
        StartProgressServices();  // loads every store, backs every collection up
    }
}
BENCHMARK(BM_LoadAllCollections)->Unit(benchmark::kMillisecond);

void BM_SyncRoundTrip(benchmark::State& state) {
    Profile profile;
    platform::SqliteCloudStore store(profile.Folder() + "online.sqlite");
    CloudController::Instance().SetStorageService(&store.Storage());
    CloudController::Instance().OnUserInfo("1000001", "Pat");
    store.RunUntilIdle();
    for (auto _ : state) {
        // A changed store on every group, so that each round finds, decides and uploads.
        Inventory::Instance().Add(ProductCrystals, 1);
        GameProgress::Instance().UnlockLevel(35);
        CloudController::Instance().SynchronizeAll(true);
        store.RunUntilIdle();
    }
    CloudController::Instance().SetStorageService(nullptr);
}
BENCHMARK(BM_SyncRoundTrip)->Unit(benchmark::kMillisecond);

// One setting saved as a player moves a control (the sound volume, a new value each time) with the
// file-backed secure store: the main thread's wall time a save and the syncs it makes itself,
// saved at once (argument 0) and by the save writer (1), whose writes are waited for after the
// timed loop.
void BM_SaveOneSetting(benchmark::State& state) {
    const bool writer = state.range(0) != 0;
    Profile profile;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<long> mainSyncs{0}, allSyncs{0};
    engine::SetFileStepHook([&](engine::FileStep step, const std::string&, std::size_t) {
        if (step != engine::FileStep::Flush && step != engine::FileStep::FlushFolder) return 0;
        ++allSyncs;
        if (std::this_thread::get_id() == mainThread) ++mainSyncs;
        return 0;
    });
    if (writer) SaveWriter::Start();
    GameSettings& settings = GameSettings::Instance();
    long saves = 0;
    for (auto _ : state) settings.SetSoundVolume(static_cast<float>(++saves % 100) / 100.f);
    SaveWriter::Stop();
    engine::SetFileStepHook(nullptr);
    const double perSave = static_cast<double>(mainSyncs) / static_cast<double>(saves);
    state.counters["main_thread_syncs_per_save"] = perSave;
    state.counters["syncs_per_save"] = static_cast<double>(allSyncs) / static_cast<double>(saves);
    std::printf("one setting saved %s: %.2f syncs a save on the main thread (goal 0 by the writer), %.2f in all\n",
                writer ? "by the writer" : "at once", perSave, static_cast<double>(allSyncs) / saves);
}
BENCHMARK(BM_SaveOneSetting)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
