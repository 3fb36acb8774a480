/*
 * Loads the menu step by step, fades it in, then turns cloud synchronisation state into popups
 * frame by frame. GetStepCount prepares the load, LoadStep does the work of one step, and OnLoaded
 * puts the scene on stage. From then on update drives everything: the cloud handlers only collect
 * conflict keys or refresh the shop, and UpdateSyncPopups decides what to open or close. A
 * file-level first-show flag decides how much the steps load; it has to stay set through all of
 * them, and update clears it on the first active frame. The two popup slots own a reference, so
 * they change only through Retained.
 */
#include "Game/Scenes/MenuScene.h"

#include <iterator>
#include <string>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/MusicManager.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Foundation/ShopTypes.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/Streaming/LevelData.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Obstacles/DecorationSpawner.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/LevelProgress.h"
#include "Game/Scenes/MainMenu.h"
#include "Game/Scenes/ShopPages.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Shop/ShopScene.h"
#include "Game/SvgLoader/SvgLoader.h"
#include "Game/Texts/TextManager.h"
#include "Game/Traps/LevelShapes.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/UI/Loader.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

MenuScene* g_current = nullptr;  // the scene created last; cleared when it goes
bool g_firstShow = true;
// Limits the connection notice to one per launch. Reload leaves it alone, so changing the language
// does not bring the notice back; ResetForLaunch does.
bool g_connectionNoticeShown = false;
// Every launch shows its first-show notices.
const bool kResetRegistered =
    engine::ProgramState::AddReset("menu: first show", engine::StateScope::kLaunch, &MenuScene::ResetForLaunch);

// Quitting a level opens the menu through the session.
const bool s_openerInstalled = (LevelSession::SetMenuOpener([](int32_t flags) { MenuScene::Show(flags); }), true);

// Texts of the synchronisation dialogs (category 1).
constexpr int kTextCategory = 1;
constexpr int kTextConflictTitle = 3;
constexpr int kTextNewerVersion = 4;
constexpr int kTextCompletedLevels = 5;
constexpr int kTextSynchronizing = 6;
constexpr int kTextDeviceNotSupported = 12;
constexpr int kTextConnectionProblem = 16;
constexpr int kTextLevel = 88;
constexpr int kTextCrystals = 93;
constexpr int kTextCloud = 99;
constexpr int kTextLocal = 100;
// Goes in as the box-type argument for the waiting popup, which the code closes itself once
// nothing is pending.
constexpr int kNoButtons = 2;
constexpr int kWeakestDeviceClass = 2;

// Puts a popup into an owning slot; a null popup just empties it. Retaining the new one before
// releasing the old keeps the object alive when both are the same.
void Retained(PopupWindow*& slot, PopupWindow* popup) {
    if (popup != nullptr) popup->retain();
    if (slot != nullptr) slot->release();
    slot = popup;
}

const std::string& Text(int id) { return TextManager::Instance().Text(kTextCategory, id); }

// The member `name` of a cloud document, found by walking its member names; null when absent.
const Json::Value* Member(const Json::Value& document, const char* name) {
    // Member names can only be asked of an object, so a null or scalar document ends here. The
    // pointer returned below points into the document and is valid only as long as the document
    // is.
    if (!document.isObject()) return nullptr;
    for (const std::string& member : document.getMemberNames())
        if (member == name) return &document[member];
    return nullptr;
}

// The collection object ("a") of a member of the cloud document; null when absent or not an object.
const Json::Value* Collection(const Json::Value& document, const char* name) {
    const Json::Value* member = Member(document, name);
    if (member == nullptr || !member->isObject() || !member->isMember("a")) return nullptr;
    const Json::Value& a = (*member)["a"];
    return a.isObject() ? &a : nullptr;
}

// Counts the level records whose converted state is 2. A missing "levels" collection gives 0, and
// one unreadable record does not stop the count: three records with states 2, 1 and unreadable
// give 1.
int CloudCompletedLevels(const Json::Value& document) {
    const Json::Value* levels = Collection(document, "levels");
    if (levels == nullptr) return 0;
    int completed = 0;
    LevelConvertor convertor;
    for (const std::string& name : levels->getMemberNames()) {
        try {
            if (convertor.ValueFromJson((*levels)[name]).state == 2) ++completed;
        } catch (...) {
            // A record the convertor cannot read counts as not completed.
        }
    }
    return completed;
}

// Reads one number from a collection. A missing collection or key counts as 0, so the choice
// dialog can still be filled from an incomplete document.
int CloudEntry(const Json::Value& document, const char* collection, const char* key) {
    const Json::Value* values = Collection(document, collection);
    if (values == nullptr || !values->isMember(key)) return 0;
    return InventoryStorageConvertor().ValueFromJson((*values)[key]);
}

// Puts the line break before each line except the first, so a column neither starts nor ends with
// an empty line.
void AppendLine(std::string& column, const std::string& line) {
    if (!column.empty()) column += "\n";
    column += line;
}

// Fills a three-line template for one side of the choice. With level 7 and 120 crystals it gives
// the side's name and a colon, then the level label with ": 7", then the crystals label with ":
// 120".
std::string CharacterBlock(int side, int level, int crystals) {
    std::string block = "{0}:\n{1}: {level}\n{2}: {crystals}";
    StringUtils::ReplaceAll(block, "{level}", StringUtils::IntToString(level));
    StringUtils::ReplaceAll(block, "{crystals}", StringUtils::IntToString(crystals));
    StringUtils::ReplaceAll(block, "{0}", Text(side));
    StringUtils::ReplaceAll(block, "{1}", Text(kTextLevel));
    StringUtils::ReplaceAll(block, "{2}", Text(kTextCrystals));
    return block;
}

}  // namespace

MenuScene* MenuScene::create() {
    auto* scene = new MenuScene();
    // Set before init, so code running inside init already finds this scene through Current. If
    // init fails, the destructor sets the pointer back to null.
    g_current = scene;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

MenuScene::~MenuScene() {
    Retained(m_syncWaiting, nullptr);
    Retained(m_syncDialog, nullptr);
    // A newer scene may have been created while this one was still on stage; the test keeps this
    // scene's end from clearing the newer one's pointer.
    if (g_current == this) g_current = nullptr;
}

// Opens nothing when the scene cannot be set up; the loader only ever gets a valid scene.
void MenuScene::Show(int loaderFlags) {
    if (MenuScene* scene = create()) Loader::create(loaderFlags, scene);
}

void MenuScene::Reload() {
    // Must be set before Show, because the loading steps read it to decide whether to load the
    // long-lived resources again.
    g_firstShow = true;
    // Stops the old scene's update. If it ran another frame on stage, it would clear the
    // first-show flag and the new scene would skip the first-show steps.
    if (g_current != nullptr) g_current->unscheduleAllSelectors();
    // The old shop goes before loading starts, so that step 3 sets up a new one instead of reusing
    // pages in the old language.
    ShopScene::DestroyInstance();
    Show(Loader::kFlagSplash);
}

MenuScene* MenuScene::Current() { return g_current; }
bool MenuScene::IsFirstShow() { return g_firstShow; }

void MenuScene::ResetForLaunch() {
    g_firstShow = true;
    g_connectionNoticeShown = false;
}

// Does more than return the count: it starts the prefetches, drops cached tile data and registers
// this scene with the loader, so it belongs before the first LoadStep.
int MenuScene::GetStepCount() {
    // The sheets the steps load, decoded on workers while the logos and the splash show (the
    // shop's preview is of the last survival zone on the first show).
    TextureManager& textures = TextureManager::Instance();
    textures.PrefetchSheet("ui");
    if (g_firstShow) {
        textures.PrefetchSheet("characters");
        ShopScene::PrefetchPreviewSheet(CharacterData::Instance().GetLastSurvivalZone());
    }
    TileMap::ResetGenerators();
    TileMap::ReleaseCached();
    // Installed already here, before the scene is on stage, so conflicts reported during loading
    // are collected and wait for the first active update.
    InstallCloudHandlers();
    Loader::SetLoadingScene(this);
    return kStepCount;
}

// Runs one loading step. Steps without a case, such as 2, load nothing but still count as done.
// Steps 1 and 3 to 6 do their work only on a first show; the others run for every menu scene.
void MenuScene::LoadStep(int step) {
    TextureManager& textures = TextureManager::Instance();
    const bool firstShow = g_firstShow;
    switch (step) {
        case 0:
            SoundManager::Instance().AddToGroup(1, "ui_click");
            textures.AddToGroupWithFormat(0, "ui", engine::kCCTexture2DPixelFormat_RGBA4444);
            break;
        case 1:
            if (firstShow) textures.AddToGroupWithFormat(0, "characters", engine::kCCTexture2DPixelFormat_RGBA4444);
            break;
        case 3:
            if (firstShow) {
                LevelSegmentStreamer::Instance().LoadTilesets(GameTilesetList());
                InstallShopPages();
                if (ShopScene* shop = ShopScene::Instance()) {
                    // Runs all of the shop's own steps inside this single step, so the shop is
                    // loaded before its environment is set.
                    for (int i = 0; i < shop->GetStepCount(); ++i) shop->LoadStep(i);
                    shop->SetEnvironment(1, 5, -1);
                }
            }
            break;
        case 4:
            if (firstShow) {
                // The inited mark outlives a Reload, which sets the first-show flag again; without
                // this test the shapes in "level.svg" would be loaded into the same container
                // twice.
                if (ElementContainer* shapes = LevelShapes::Instance(); shapes != nullptr && !shapes->IsInited()) {
                    shapes->SetInited();
                    SvgLoader::Load("level.svg", *shapes);
                }
                SoundManager::Instance().AddAllToGroup(
                    SoundManager::kLevelEffectsGroup,
                    std::vector<std::string>(std::begin(LevelEffectSounds), std::end(LevelEffectSounds)));
            }
            break;
        case 5:
            if (firstShow) {
                TrapLoader::Preload();
                PickableLoader::Preload();
            }
            break;
        case 6:
            if (firstShow) {
                DecorationSpawner::Preload();
                EnemySpawner::PreloadAll();
                BossSpawner::PreloadAll();
                CharacterBase::PreloadEffects();
            }
            break;
        case 7:
            MusicManager::Instance().AddToGroup(kMusicGroup, "menu01");
            MusicManager::Instance().AddToGroup(kMusicGroup, "menu02");
            break;
        case 8:
            // Repeated for every menu scene, since the shop outlives the menu and step 3 sets its
            // environment only on a first show.
            if (ShopScene* shop = ShopScene::Instance()) shop->SetEnvironment(1, 5, -1);
            break;
        case 9:
            // The test keeps a repeated step from adding a second main menu to the scene.
            if (m_page == nullptr) {
                m_page = MainMenu::create();
                if (m_page != nullptr) addChild(m_page);
            }
            GameAchievements::Instance().ResetRunProgress();
            break;
        default:
            break;
    }
    // Holds a count, not an index: after the last step, 9, it is 10, equal to kStepCount.
    m_stepsDone = step + 1;
}

void MenuScene::OnLoaded() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // A fade needs a running scene to fade from. At start-up there is none, and the director has
    // to be started with this scene directly.
    if (director->getRunningScene())
        director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
    else
        director->runWithScene(this);
    MusicManager::Instance().Play(kMusicGroup, 0);
}

void MenuScene::InstallCloudHandlers() {
    CloudController& cloud = CloudController::Instance();
    // Both handlers capture a bare pointer to this scene, which does not keep it alive; that is
    // why onExit takes them out again.
    cloud.SetCompletionHandler([this](CloudController&) { OnSyncCompleted(); });
    cloud.SetConflictHandler([this](CloudController&, const std::vector<SyncCollectionId>& keys) { OnSyncConflict(keys); });
}

void MenuScene::onEnter() {
    BasicScene::onEnter();
    scheduleUpdate();
    InstallCloudHandlers();
}

void MenuScene::onExit() {
    BasicScene::onExit();
    unscheduleUpdate();
    CloudController& cloud = CloudController::Instance();
    cloud.SetCompletionHandler(nullptr);
    cloud.SetConflictHandler(nullptr);
}

void MenuScene::update(float) {
    // During the fade the running scene is the transition, not this one. The launch work and the
    // popups therefore wait until the menu is fully on stage.
    if (PopupWindow::IsBusy() || engine::CCDirector::sharedDirector()->getRunningScene() != this) return;
    IPlatformService* platform = IPlatformService::Instance();
    if (g_firstShow) {
        if (platform != nullptr) {
            platform->OnMenuShown(true);
            platform->StartGameServices();
        }
        AdScheduler::Instance().OnGameEvent(kAdEventLaunch);
        // Ends the first show. Menu scenes loaded after this skip the long-lived steps until
        // Reload or ResetForLaunch sets the flag again.
        g_firstShow = false;
        // Marks the launch event as this scene's one ad event; otherwise the next frame would take
        // the branch below and send the main-menu event too.
        m_adEventSent = true;
        if (platform != nullptr && platform->GetDeviceClass() == kWeakestDeviceClass)
            PopupWindow::Open(MessageBox::createWithTextId(kTextCategory, kTextDeviceNotSupported, 0, 1.0f));
    } else if (!m_adEventSent) {
        AdScheduler::Instance().OnGameEvent(kAdEventMainMenu);
        m_adEventSent = true;
    }
    UpdateSyncPopups();
}

void MenuScene::OnPopupShown(PopupWindow*) {
    if (m_page != nullptr) m_page->Hide();
}

void MenuScene::OnPopupClosed(int) {
    if (m_page != nullptr) m_page->Show(1, true);
}

void MenuScene::OnBackKey() {
    // The back key cannot dismiss the waiting popup; it goes when the pending requests end or a
    // conflict takes over.
    if (m_syncWaiting != nullptr) return;
    if (ClosePopup() && m_page != nullptr) m_page->OnBack();
}

void MenuScene::OnSyncConflict(const std::vector<SyncCollectionId>& keys) {
    // Only collects the keys. The dialog opens later from update, when no request is pending and
    // no other dialog is open.
    m_conflictKeys.insert(m_conflictKeys.end(), keys.begin(), keys.end());
}

void MenuScene::OnSyncCompleted() {
    // What the cloud brought shows at once in the shop: the outfit, the crystals, the level.
    ShopScene* shop = ShopScene::Current();
    // With no shop or no hero preview there is nothing on display to refresh.
    if (shop == nullptr || shop->GetHeroPreview() == nullptr) return;
    shop->UpdateHeroOutfit();
    shop->RefreshCrystals();
    shop->RefreshCharacterInfo();
}

// ---- the synchronisation popups ----------------------------------------------------------------

void MenuScene::UpdateSyncPopups() {
    CloudController& cloud = CloudController::Instance();
    const bool busy = cloud.GetPendingRequests() > 0 || FacebookLoginPending();
    // Conflicts come first, but only once all requests have ended, so one dialog covers every key
    // collected so far. The keys stay in the list until an answer arrives, so if a popup fails to
    // open, the next frame tries again.
    if (!m_conflictKeys.empty() && m_syncDialog == nullptr && !busy) {
        ResolveConflicts();
        return;
    }
    if (m_syncWaiting != nullptr) {
        if (!busy) {
            // The slot's own reference keeps the popup alive through Close; it is given up only
            // afterwards.
            m_syncWaiting->Close(0);
            Retained(m_syncWaiting, nullptr);
        }
        return;
    }
    if (busy && m_syncDialog == nullptr) {
        MessageBox* box = MessageBox::createWithTextId(kTextCategory, kTextSynchronizing, kNoButtons, 1.0f);
        // The slot is filled only if the popup really opened. Otherwise it stays null and the next
        // frame tries again while requests are pending.
        if (box != nullptr && PopupWindow::Open(box)) Retained(m_syncWaiting, box);
        return;
    }
    const bool failed = FacebookProfileFailed() || cloud.IsFailed();
    // When a newer menu scene has been created, g_current no longer matches the running scene, and
    // the notice is left to the newer one.
    if (failed && engine::CCDirector::sharedDirector()->getRunningScene() == g_current && !g_connectionNoticeShown &&
        m_syncDialog == nullptr) {
        // The flag is set only after a successful open, so a refused notice is tried again on a
        // later frame.
        if (PopupWindow::Open(MessageBox::create(Text(kTextConnectionProblem), 0, 1.0f))) g_connectionNoticeShown = true;
    }
}

// Replaces the waiting popup with the right dialog: the newer-version notice if the cloud reports
// one that is not yet declined, otherwise the choice between cloud and device.
void MenuScene::ResolveConflicts() {
    if (m_syncWaiting != nullptr) {
        m_syncWaiting->Close(1);
        Retained(m_syncWaiting, nullptr);
    }
    CloudController& cloud = CloudController::Instance();
    if (cloud.IsNewerVersion() && !cloud.IsDeclined()) {
        MessageBox* notice = MessageBox::create(Text(kTextNewerVersion), 0, 1.0f);
        if (notice == nullptr) return;
        notice->SetOwnerCallback([this](PopupResult* result) { OnNewerVersionNoticeClosed(result); });
        if (PopupWindow::Open(notice)) Retained(m_syncDialog, notice);
        return;
    }
    OpenCloudChoice();
}

// Builds one text column per side from the conflicting keys and opens the choice. Only level
// progress and character add lines; any other key shows nothing here, yet is still resumed with
// the same answer.
void MenuScene::OpenCloudChoice() {
    const std::map<SyncCollectionId, Json::Value>& documents = CloudController::Instance().GetConflictDocuments();
    // Stands in for a missing document. It is static because the lambda returns a reference to it,
    // and as a null value it makes the counts below come out as 0.
    static const Json::Value kNone;
    auto documentOf = [&](SyncCollectionId key) -> const Json::Value& {
        auto it = documents.find(key);
        return it != documents.end() ? it->second : kNone;
    };
    std::string cloudColumn;
    std::string deviceColumn;
    for (SyncCollectionId key : m_conflictKeys) {
        if (key == SyncLevelProgress) {
            std::string line = Text(kTextCompletedLevels) + ": {levels}";
            std::string cloudLine = line;
            StringUtils::ReplaceAll(cloudLine, "{levels}", StringUtils::IntToString(CloudCompletedLevels(documentOf(key))));
            StringUtils::ReplaceAll(line, "{levels}", StringUtils::IntToString(GameProgress::Instance().GetCompletedCount()));
            AppendLine(cloudColumn, cloudLine);
            AppendLine(deviceColumn, line);
        } else if (key == SyncCharacter) {
            const Json::Value& document = documentOf(key);
            const int crystals = CloudEntry(document, "inventory", "0");
            // The cloud value read here is experience, not a level; it is converted with the
            // game's own table so that both columns compare levels.
            const int level = CharacterData::GetLevelForExperience(CloudEntry(document, "character", "1"));
            AppendLine(cloudColumn, CharacterBlock(kTextCloud, level, crystals));
            AppendLine(deviceColumn, CharacterBlock(kTextLocal, CharacterData::Instance().GetLevel(),
                                                    Inventory::Instance().GetCount(ProductCrystals)));
        }
    }
    // The box lays the two summaries out side by side under the question, inside its frame.
    MessageBox* choice =
        MessageBox::create(Text(kTextConflictTitle), MessageBox::kTypeCloudDevice, 1.0f, {cloudColumn, deviceColumn});
    if (choice == nullptr) return;
    choice->SetOwnerCallback([this](PopupResult* result) { OnCloudChoice(result); });
    if (PopupWindow::Open(choice)) Retained(m_syncDialog, choice);
}

// Declines the newer version however the notice was closed, since the result is not looked at. The
// keys must go too: with the version declined, the next idle frame would otherwise open the choice
// for them.
void MenuScene::OnNewerVersionNoticeClosed(PopupResult*) {
    CloudController& cloud = CloudController::Instance();
    cloud.SetDeclined(true);
    cloud.ClearConflictDocuments();
    m_conflictKeys.clear();
    Retained(m_syncDialog, nullptr);
}

void MenuScene::OnCloudChoice(PopupResult* result) {
    if (result == nullptr) {
        // Closed with the back key: nothing is decided, and the choice comes again.
        Retained(m_syncDialog, nullptr);
        return;
    }
    // Only the device button keeps the local data; any other result value takes the cloud's.
    const bool useLocal = result->value == PopupButtonDevice;
    // The keys move to a local list and the member is emptied before anything resumes. A conflict
    // reported during the loop then lands in the emptied member and neither disturbs the iteration
    // nor gets lost.
    const std::vector<SyncCollectionId> keys = std::move(m_conflictKeys);
    m_conflictKeys.clear();
    Retained(m_syncDialog, nullptr);
    for (SyncCollectionId key : keys) CloudController::Instance().ResumeSynchronization(key, useLocal);
}

}  // namespace game
