// A launch on arbitrary saved data: the input is cut at each "\n--\n" into the saved files of the
// progress services' stores (in the order they are listed in the data folder after a first launch)
// and, last, a cloud document. Each file is written with the digest the secure store expects, so
// that it is read rather than set aside as tampered; then the services start from the folder as a
// launch does, every service takes the document as if it had been downloaded, the player earns and
// spends crystals, plays a survival run that is paid out, achievements and quests count on,
// everything is saved, and the services start once more from what was saved.
// Nothing may crash or overflow, a refused document may only throw as the cloud controller's guard
// expects (a std::exception), and the balance may never be negative.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Files/AtomicFile.h"
#include "Engine/Files/MD5.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Settings/WritableFolder.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/JsonCompat.h"
#include "Platform/Clock.h"
#include "tests/Game/Progress/FakeRunContext.h"
#include "tests/Support/FakePlatformService.h"
#include "tests/Support/MemorySecureStore.h"

namespace {

namespace fs = std::filesystem;
using namespace game;

constexpr const char* kCut = "\n--\n";
constexpr const char* kDigestPrefix = "persister_hash_";

// The services that keep a store and take cloud documents.
std::vector<ISynchronizable*> Services() {
    return {&GameProgress::Instance(), &Inventory::Instance(), &CharacterData::Instance(), &GameQuests::Instance(),
            &GameAchievements::Instance()};
}

struct World {
    World() {
        std::string tmpl = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/quill-fuzz-XXXXXX" : "/tmp/quill-fuzz-XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
        folder = tmpl;
        platform::SetClock(&clock);
        IPlatformService::SetInstance(std::make_unique<testsupport::FakePlatformService>());
        TextManager::Instance().SetLanguage(LanguageEnglish);
        EquipmentCatalogue::Instance().Init();
        ShopCatalogue::Instance().Init();
        // The files a first launch leaves, in a fixed order.
        Reset();
        StartProgressServices();
        for (ISynchronizable* service : Services())
            if (CloudStorage* storage = service->GetStorage()) storage->SaveLocal(true);
        DestroyProgressServices();
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
    }
    ~World() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // An empty folder and secure store.
    void Reset() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
        secure = std::make_shared<std::map<std::string, std::string>>();
        SetWritableFolder(folder.string() + "/");
        ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>(secure));
    }

    fs::path folder;
    platform::ManualClock clock;
    progresstest::FakeRunContext run;  // survival runs
    std::shared_ptr<std::map<std::string, std::string>> secure;
    std::vector<std::string> files;
};

std::vector<std::string> Cut(const std::string& input) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = input.find(kCut); at != std::string::npos; at = input.find(kCut, from)) {
        parts.push_back(input.substr(from, at - from));
        from = at + std::string(kCut).size();
    }
    parts.push_back(input.substr(from));
    return parts;
}

void CheckBalance() {
    if (Inventory::Instance().GetCount(ProductCrystals) < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.Reset();
    const std::vector<std::string> parts = Cut(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t part = 0;
    for (const std::string& name : world.files) {
        if (part + 1 >= parts.size()) break;  // the last part is the cloud document
        const std::string& bytes = parts[part++];
        if (!engine::WriteFileAtomically((world.folder / name).string(), bytes)) std::abort();
        (*world.secure)[kDigestPrefix + name] = engine::DigestOf(bytes);
    }
    Json::Value document;
    const bool haveDocument = json::Parse(parts.back(), document) && document.isObject();

    StartProgressServices();
    CheckBalance();
    // A document a service refuses throws, which the cloud controller's guard reports; the service
    // keeps what it had.
    if (haveDocument)
        for (ISynchronizable* service : Services()) try {
                service->OnCloudData(document);
            } catch (const std::exception&) {
            }
    CheckBalance();
    Inventory& inventory = Inventory::Instance();
    inventory.Add(ProductCrystals, 2147483647);
    CheckBalance();
    inventory.Buy(601);
    CharacterData::Instance().UpdateHealth();
    CheckBalance();
    // What the achievements page and a run do with the stored progress.
    GameAchievements& achievements = GameAchievements::Instance();
    for (const AchievementDesc* entry : achievements.GetSortedList()) achievements.IsComplete(*entry);
    for (int kind = 1; kind <= 17; ++kind) achievements.IncrementByKind(kind);
    achievements.ResetRunProgress();
    CheckBalance();
    // A survival run on top of what was stored, paid out.
    GameQuests& quests = GameQuests::Instance();
    quests.SetTracking(true);
    quests.OnGameStart();
    RunStatistics& statistics = RunStatistics::Instance();
    statistics.Reset(false);
    statistics.SetDistance(250000.f);
    for (int i = 0; i < 3; ++i) statistics.OnEnemyKilled(EnemyTroll, 1 + i, i == 2);
    CharacterData::Instance().ApplyRunResult();
    CheckBalance();
    // What the quest list shows and a run counts.
    std::vector<Quest> active;
    for (const auto& [id, quest] : quests.GetActive()) active.push_back(quest);
    for (const Quest& quest : active) {
        Quest::GetReward(quest);
        quests.Set(quest.id, quests.Get(quest.id) + 1.f);
    }
    DestroyProgressServices();

    // What was saved loads again.
    StartProgressServices();
    CheckBalance();
    DestroyProgressServices();
    return 0;
}
