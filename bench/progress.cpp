// Progress and cloud sync costs, in milliseconds: a save of every progress collection (five
// stores, each file, digest and secure-store record written atomically) against writing the same
// bytes atomically once; a launch's load of them (with the backups it writes); and a full
// synchronisation round trip (find, decide, upload, acknowledgement) on the embedded cloud store.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Game/Settings/KeychainWrapper.h"
#include "Engine/Files/AtomicFile.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Settings/ISecurePersister.h"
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

}  // namespace
