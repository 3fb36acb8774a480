/*
 * Runs one level from loading to clean-up: builds its layers, HUD, menu and camera, picks the
 * segments, creates the hero and advances the world in fixed steps. LoadStepAt comes first, then
 * OnLoadFinished, which starts a continued or tutorial run directly and other runs through
 * StartRun, after the pre-run shop if there is one. World objects sit in an update list, a map by
 * segment and a map by type; the first two hold references, the third does not. Several singletons
 * point at the level while it lives, so Cleanup and the destructor withdraw those that are still
 * its own.
 */
#include "Game/Level/LevelBase.h"

#include <algorithm>

#include "Game/Assets/MusicManager.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/ShopTypes.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Level/GameController.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/GroundTiles.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Level/LevelRunContext.h"
#include "Game/Level/LevelSegmentStreamer.h"
#include "Game/Level/LevelSession.h"
#include "Game/Level/LevelObstacleWorld.h"
#include "Game/Level/LevelTriggerHost.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/TileMap.h"
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Physics/DebugLayer.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsDebugMode.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/SpriteGameObject.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Traps/Trap.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Level/GameLayer.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Shop/ShopScene.h"

namespace game {
namespace {

const char* const kBossSegments[] = {"BEE001", "BEE002", "BEE003", "BEE004", "BGC001", "BM001", "BS001"};
const char* const kRunTracks[] = {"run01", "run02", "run03", "run04"};

// Both ends are included: Range(1, 3) gives 1, 2, 3. A from above to gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int i = from; i <= to; ++i) numbers.push_back(i);
    return numbers;
}

// The bottom of the entity's first fixture (metres); the entity's body must exist.
float LowerBound(const PhxEntity& entity) {
    // An entity without a body or fixture counts as 0, so the result alone does not tell a missing
    // shape from ground at height 0.
    const b2Body* body = entity.GetBody();
    const b2Fixture* fixture = body != nullptr ? body->GetFixtureList() : nullptr;
    return fixture != nullptr ? PhysicsWorld::FixtureBounds(fixture).lowerBound.y : 0.f;
}

// Drops the first match and does nothing when there is none. No reference is released here;
// callers release for the lists that own one.
void Erase(std::vector<GameObject*>& list, GameObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}

}  // namespace

LevelBase::LevelBase(LevelType zone, std::unique_ptr<LevelContext> context)
    : m_debugDrawMode(PhysicsDebugMode::LevelStartMode()), m_zone(zone) {
    // The host must exist before the placer, which is given its raw pointer.
    m_triggerHost = std::make_unique<LevelTriggerHost>(*this);
    m_obstacleWorld = std::make_unique<LevelObstacleWorld>(*this);
    m_triggerPlacer = new CharacterTriggerPlacer(m_triggerHost.get());
    // A null context means no flags and level number 0: a fresh run that is not the tutorial.
    const int32_t flags = context != nullptr ? context->flags : 0;
    m_continuedRun = (flags & LevelContext::kContinuedRun) != 0;
    m_tutorial = (flags & LevelContext::kTutorial) != 0;
    m_returnToMenu = (flags & LevelContext::kTutorialFromMenu) != 0;
    m_levelNumber = context != nullptr ? context->levelNumber : 0;
    if (GameController::Instance().GetMode() == GameController::kModeSurvival)
        CharacterData::Instance().SetLastSurvivalZone(zone);
    m_runContext = std::make_unique<LevelRunContext>();
    EnemySpawner::Instance()->SetCurrentLevel(this);
}

LevelBase::~LevelBase() {
    // The destructor also serves a level that never went through Cleanup. Each shared pointer is
    // compared with this level's own first, because another level may have registered itself
    // meanwhile and must keep its registration.
    LevelSession::Instance().ForgetLevel(this);
    if (EnemySpawner::Instance()->GetCurrentLevel() == this) EnemySpawner::Instance()->SetCurrentLevel(nullptr);
    ForgetHero();
    if (IRunContext::Instance() == m_runContext.get()) IRunContext::SetInstance(nullptr);
    if (TileMapGeneratorsAreMine()) TileMap::ResetGenerators();
    if (ILevelObjectHost::Current() == &m_objectHost) ILevelObjectHost::SetCurrent(nullptr);
    // Objects still listed (a level destroyed without its clean-up) let go of their references.
    m_removals = m_updateList;
    // Overwriting the queue with the whole update list loses nothing: RemoveObject queues only
    // listed objects, and ReleaseSegment takes an object out of both. So each object is let go
    // once.
    ProcessRemovals();
    m_groundCollisions.clear();
    m_groundObjects.clear();
    if (m_triggerPlacer != nullptr) m_triggerPlacer->release();
    if (m_menu != nullptr) m_menu->release();
    if (m_debugLayer != nullptr) m_debugLayer->release();
}

bool LevelBase::init() { return BasicScene::init(); }

// One generator pointing here is enough to count as this level's. The casts convert this to the
// matching base, so that the right base addresses are compared.
bool LevelBase::TileMapGeneratorsAreMine() const {
    return TileMap::GetCollisionGenerator() == static_cast<const ICollisionGenerator*>(this) ||
           TileMap::GetGroundObjectGenerator() == static_cast<const IGroundObjectGenerator*>(this);
}

// --- Popups ---------------------------------------------------------------------------------------

void LevelBase::OnPopupShown(PopupWindow*) {
    // Effects are stopped, not paused: closing the popup resumes what the registry holds but
    // restarts no effect from here.
    SoundManager::Instance().StopAllEffects();
    PauseRegistry::Instance().PauseAll();
}

void LevelBase::OnPopupClosed(int) { PauseRegistry::Instance().ResumeAll(); }

// --- Loading ------------------------------------------------------------------------------------

int LevelBase::GetLoadStepCount() {
    // Generators left by an earlier level are dropped before loading starts; SetupSegments
    // registers this level's own later.
    TileMap::ResetGenerators();
    return 1;
}

// Does the whole load in a single step, so the index is ignored. The order matters in places: the
// zone is set up before the background is created, and the game layer must exist before
// OnLoadFinished can lead to CreateHero.
void LevelBase::LoadStepAt(int) {
    ParticleBatchRegistry::Instance().Clear();
    const bool survival = GameController::Instance().GetMode() == GameController::kModeSurvival;
    if (ShopScene* shop = ShopScene::Instance())
        shop->SetEnvironment(survival ? 2 : 3, LevelSession::Instance().GetCurrentLevelType(), -1);
    SetupZone();
    // A continued run carries its distance over and leaves time scale, achievement progress and
    // quests as they are; any other run starts them afresh.
    if (m_continuedRun) {
        RunStatistics::Instance().CarryOverDistance();
    } else {
        TimeScale::Instance().Reset();
        RunStatistics::Instance().Reset(m_tutorial);
        GameAchievements::Instance().ResetRunProgress();
        GameQuests::Instance().OnGameStart();
    }
    GameController::Instance().Init(m_tutorial);
    m_objectPlacer.Reset();

    if (BackgroundLayer* background = CreateBackground()) AddBackground(background);

    // The level keeps a reference of its own, because PlaceDebugLayer takes the layer off its
    // parent and adds it again to change its depth. Without that reference the layer could be
    // destroyed in between.
    if (m_debugLayer == nullptr) {
        m_debugLayer = DebugLayer::create();
        if (m_debugLayer != nullptr) m_debugLayer->retain();
    }
    PlaceDebugLayer();

    m_hud = UserInterfaceLayer::create();
    if (m_hud != nullptr) addChild(m_hud, kHudZ);

    if (GameLayer* layer = GameLayer::create(this)) AddGameLayer(layer);
    ILevelObjectHost::SetCurrent(&m_objectHost);
    Trap::ResetWarningSigns();
    m_pickableLoader.Reset();
    Magnet::Reset();
    Immortality::Reset();

    InGameMenuLayer* menu = nullptr;
    if (GameController::Instance().GetMode() == GameController::kModeAdventure)
        menu = AdvInGameMenuLayer::create();
    else if (survival)
        menu = SurvivalInGameMenuLayer::create();
    // The menu is not added to the scene here, so the retain is what keeps it alive. A menu from
    // an earlier load gives up its reference first. In other modes menu stays null and m_menu is
    // left alone.
    if (menu != nullptr) {
        if (m_menu != nullptr) m_menu->release();
        m_menu = menu;
        m_menu->retain();
    }

    m_camera = Camera::create();
    if (m_camera != nullptr) addChild(m_camera);

    GameController::Instance().ChooseBoss();
    for (const char* track : kRunTracks) MusicManager::Instance().AddToGroup(kRunMusicGroup, track);
}

void LevelBase::OnLoadFinished() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    // These runs skip the shop, and with it the start boosts spent in StartRun.
    if (m_continuedRun || m_tutorial) {
        SetupSegments();
        CreateHero();
        if (director->getRunningScene() != nullptr)
            director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
        else
            director->runWithScene(this);
        MusicManager::Instance().Play(kRunMusicGroup, 0);
        return;
    }
    ShopScene* shop = ShopScene::Instance();
    if (shop == nullptr) {
        StartRun();
        return;
    }
    // The level waits under the pre-run shop. The shop takes the loader's place on the stack (it
    // is not pushed over it), so that no loading scene stays below every run.
    retain();
    // Marks that the reference just taken is still owed a release, which StartRun pays. IsFading
    // also reads it, to tell that a fade into the shop belongs to this level.
    m_startRunRetained = true;
    // The callback captures this without owning it; the retain above keeps the level alive until
    // the shop closes, as no scene holds it yet.
    shop->SetCloseCallback([this] { StartRun(); });
    if (director->getRunningScene() != nullptr)
        director->replaceScene(engine::CCTransitionFade::create(kShopFadeSeconds, shop));
    else
        director->runWithScene(shop);
    shop->ShowPage(ShopScene::kPagePreRun);
}

void LevelBase::StartRun() {
    // A level start or quit asked for during the fade into the shop goes first: this run never begins.
    if (LevelSession::Instance().RunPending(this)) {
        if (m_startRunRetained) {
            // The flag is cleared before the release, since no member may be touched once the
            // level could be gone.
            m_startRunRetained = false;
            release();  // the level may be gone now
        }
        return;
    }
    if (ShopScene* shop = ShopScene::Instance()) shop->SetEnvironment(4, LevelSession::Instance().GetCurrentLevelType(), -1);
    // Segments come before the hero, whose bodies depend on the tiles of the segment built last.
    SetupSegments();
    CreateHero();
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    if (director->getRunningScene() != nullptr)
        director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
    else
        director->runWithScene(this);
    MusicManager::Instance().Play(kRunMusicGroup, 0);
    RunStatistics::Instance().RefreshCharacterStats();
    SpendStartBoosts();
    if (m_menu != nullptr) m_menu->RefreshCrystals();
    // Released at the very end: by now the transition or the director holds the level as the next
    // scene, so giving back this reference does not destroy it. When StartRun was called directly
    // there is nothing to give back.
    if (m_startRunRetained) {
        m_startRunRetained = false;
        release();
    }
}

void LevelBase::SpendStartBoosts() {
    // Adventure runs spend one of each start boost owned: the power-up starts 2 s into the run.
    if (GameController::Instance().GetMode() != GameController::kModeAdventure) return;
    // The count is checked first, and the power-up is started only if the removal also succeeds.
    // With 3 magnets owned, one run leaves 2; with none, nothing starts. The two boosts are
    // independent, so both can start in the same run.
    Inventory& inventory = Inventory::Instance();
    if (inventory.GetCount(ProductBoostMagnet) > 0 && inventory.Remove(ProductBoostMagnet, 1))
        Magnet::StartDelayed(kStartBoostDelay);
    if (inventory.GetCount(ProductBoostImmortality) > 0 && inventory.Remove(ProductBoostImmortality, 1))
        Immortality::StartDelayed(kStartBoostDelay);
}

void LevelBase::SetupSegments() {
    ParticleBatchRegistry::Instance().Clear();
    // Registered before any segment is built, so that the ground of the start segment at the end
    // of this method already comes to this level.
    TileMap::SetCollisionGenerator(this);
    TileMap::SetGroundObjectGenerator(this);
    // The groups are moved out of the member, so it must not be relied on after this call.
    GroundTiles::SetTileGroups(std::move(m_tileGroups));

    LevelSegmentStreamer& streamer = LevelSegmentStreamer::Instance();
    streamer.SetCameraContainer(this);
    streamer.SetParent(m_gameLayer);
    // The reset comes before the start segment and the selections are set, so that these belong to
    // this run.
    streamer.Reset();
    streamer.SetStartSegment("release", "R000");
    streamer.ClearTilesetSelection();

    const std::vector<std::string> bosses(std::begin(kBossSegments), std::end(kBossSegments));
    if (m_tutorial) {
        streamer.SelectTilesets("release", {"T001", "T002", "T003", "T004", "T005", "T006"});
    } else if (GameController::Instance().GetMode() == GameController::kModeAdventure) {
        int boss = -1;
        const LevelCatalogue& catalogue = LevelCatalogue::Instance();
        // A failure to get the level info is treated as a level without a boss. With boss -1 the
        // level's own segment names are used; any other value selects the shared boss segments
        // instead. E001 is added in both cases.
        try {
            boss = LevelSession::Instance().GetLevelInfo().bossType;
        } catch (...) {
            boss = -1;
        }
        if (boss == -1)
            streamer.SelectTilesets("levels", catalogue.GetSegmentNames(m_zone, m_levelNumber));
        else
            streamer.SelectTilesets("release", bosses);
        streamer.SelectTilesets("release", {"E001"});
    } else if (GameController::Instance().GetMode() == GameController::kModeSurvival) {
        // Survival draws on numbered segments from three folders, the last named after the zone,
        // together with the boss segments and E001.
        streamer.SelectNumberedTilesets("debug", Range(1, 100));
        streamer.SelectNumberedTilesets("release", Range(1, 500));
        streamer.SelectNumberedTilesets("release/" + LevelTypeMap.GetName(m_zone, ""), Range(1, 150));
        streamer.SelectTilesets("release", bosses);
        streamer.SelectTilesets("release", {"E001"});
    }
    // The hero's bodies are sized from the tiles of the segment built last; building the start
    // segment now gives him this level's, also when nothing was built before this level.
    streamer.AppendStartSegment();
}

void LevelBase::CreateHero() {
    // Without a game layer there is nowhere to put him, and a hero already registered with the
    // controller is kept, so a second call creates no second one.
    if (m_gameLayer == nullptr || GameController::Instance().GetHero() != nullptr) return;
    Character* hero = Character::create(m_gameLayer);
    if (hero == nullptr) return;
    m_gameLayer->addChild(hero, 0);
    m_updateList.push_back(hero);
    // This reference belongs to the update list and is released by ProcessRemovals. m_hero itself
    // owns nothing, which is why ForgetHero merely clears it. He is in neither the segment nor the
    // type map, so ReleaseSegment never takes him away with a segment.
    hero->retain();
    m_hero = hero;
    GameController::Instance().SetHero(hero);
    HeroController::Instance()->SetHero(hero);
    HeroController::Instance()->SetCamera(m_camera);
    GameController::Instance().SetHeroInput(HeroController::Instance());
    IRunContext::SetInstance(m_runContext.get());
}

bool LevelBase::IsFadingIn() const {
    // With no running scene, or one that is not a transition, the cast gives null and the answer
    // is false.
    auto* fade = dynamic_cast<engine::CCTransitionScene*>(engine::CCDirector::sharedDirector()->getRunningScene());
    return fade != nullptr && fade->getInScene() == this;
}

bool LevelBase::IsFading() const {
    auto* fade = dynamic_cast<engine::CCTransitionScene*>(engine::CCDirector::sharedDirector()->getRunningScene());
    if (fade == nullptr) return false;
    // A fade into the shop counts only while this level still waits beneath it; otherwise a shop
    // opened for another purpose would look like this level's fade.
    const bool intoShop = dynamic_cast<ShopScene*>(fade->getInScene()) != nullptr;
    return fade->getInScene() == this || (m_startRunRetained && intoShop);
}

void LevelBase::onEnterTransitionDidFinish() {
    BasicScene::onEnterTransitionDidFinish();
    // The scene can be entered again later, for instance after another scene above it is popped.
    // Only the first completed entry starts the objects, the hero and the recording. The flag is
    // cleared after the pending check, so an entry that stops there does not use it up.
    if (!m_firstEntry) return;
    // A level start or quit asked for during the fade-in is done now, before this run starts.
    if (LevelSession::Instance().RunPending(this)) return;
    PauseRegistry::Instance().ResumeAll();
    // A copy is walked because OnLevelStart may add objects, which could reallocate the list under
    // the loop. The hero's start state is set after all of them have been told.
    const std::vector<GameObject*> objects = m_updateList;
    for (GameObject* object : objects) object->OnLevelStart();
    if (Character* hero = GameController::Instance().GetHero()) hero->SetState(CharStateStartGame, nullptr);
    m_firstEntry = false;
    VideoRecorder::StartRecording();
}

void LevelBase::ForgetHero() {
    GameController& controller = GameController::Instance();
    HeroController* input = HeroController::Instance();
    // Another level's hero may be registered by now; then the controller and the input are left
    // untouched. After the first call m_hero is null, so the repeat from the destructor does not
    // clear a later hero.
    const bool mine = m_hero != nullptr && controller.GetHero() == m_hero;
    if (mine) {
        controller.SetHero(nullptr);
        controller.SetHeroInput(nullptr);
        input->SetHero(nullptr);
    }
    // The camera is checked on its own, as it can be this level's even when the hero is not.
    if (m_camera != nullptr && input->GetCamera() == m_camera) input->SetCamera(nullptr);
    m_hero = nullptr;
}

void LevelBase::Cleanup() {
    GameController& controller = GameController::Instance();
    // Done before any object is removed, so that the controllers no longer point at the hero when
    // his references are released below.
    ForgetHero();
    LevelSegmentStreamer::Instance().Reset();
    // RemoveObject merely queues, so ProcessRemovals must follow at once to let the objects go
    // while the level is still whole.
    for (GameObject* object : std::vector<GameObject*>(m_updateList)) RemoveObject(object);
    ProcessRemovals();
    ParticleBatchRegistry::Instance().Clear();  // the level's batches go with its layers
    PauseRegistry::Instance().PauseAll();
    controller.Cleanup();
    if (m_menu != nullptr) {
        // Detached without stopping its actions, as the page may be under another parent; then the
        // reference from LoadStepAt is given back and the pointer cleared, so the destructor does
        // not release it twice.
        m_menu->removeFromParentAndCleanup(false);
        m_menu->release();
        m_menu = nullptr;
    }
    if (m_debugLayer != nullptr) {
        m_debugLayer->removeFromParentAndCleanup(true);
        m_debugLayer->release();
        m_debugLayer = nullptr;
    }
    m_groundCollisions.clear();
    if (TileMapGeneratorsAreMine()) TileMap::ResetGenerators();
    if (IRunContext::Instance() == m_runContext.get()) IRunContext::SetInstance(nullptr);
}

// --- The fixed step -------------------------------------------------------------------------------

void LevelBase::Update(float) {
    // A pause holds back everything below, queued removals included; they wait for the first step
    // after it.
    if (GameController::Instance().GetPauseCounter() != 0) return;
    // The passed time is ignored: each call advances the world by exactly kStep, whatever the
    // frame took.
    const float dt = kStep;
    // Removals come first, so objects queued during the previous step are gone before the camera,
    // the streamer and the updates run.
    ProcessRemovals();
    UpdateCamera(dt);
    LevelSegmentStreamer::Instance().Update(dt);
    // An index is used because an object's Update may add others, and growing the vector would
    // invalidate iterators. The size is read anew each time, so objects added during the loop are
    // updated in this same step. Destroyed ones are skipped until they leave the list.
    for (size_t i = 0; i < m_updateList.size(); ++i) {
        GameObject* object = m_updateList[i];
        if (!object->IsDestroyed()) object->Update(dt);
    }
    if (m_triggerPlacer != nullptr) m_triggerPlacer->Update(dt);
    UpdateAmbientSounds(dt);
    Magnet::UpdateTimer(dt);
    Immortality::UpdateTimer(dt);
    GameController::Instance().Update(dt);
    RunStatistics::Instance().AddLevelTime(dt);
    SoundManager::Instance().Update(dt);
}

engine::CCNode* LevelBase::GetCamera() { return m_camera; }

void LevelBase::UpdateCamera(float dt) {
    if (m_camera == nullptr) return;
    const engine::CCPoint p = m_camera->getPosition();
    // The layers move against the camera horizontally, while y is passed on unchanged: a camera at
    // (300, 20) puts them at (-300, 20). The parallax node gets the camera position itself. The
    // shake is updated afterwards, so any movement it makes reaches the layers in the next step.
    if (m_debugLayer != nullptr) m_debugLayer->setPosition(engine::CCPoint(-p.x, p.y));
    if (m_gameLayer != nullptr) m_gameLayer->setPosition(engine::CCPoint(-p.x, p.y));
    if (m_background != nullptr && m_background->GetParallaxNode() != nullptr)
        m_background->GetParallaxNode()->setPosition(p);
    m_camera->UpdateShake(dt);
}

void LevelBase::UpdateAmbientSounds(float dt) {
    m_ambientTimer += dt;
    // Once the delay has passed, the next is drawn from 10 to 20 seconds and the timer restarts,
    // even when the zone has no sounds to play.
    if (m_ambientTimer <= m_ambientDelay) return;
    m_ambientDelay = Random::Float(10.f, 20.f);
    m_ambientTimer = 0.f;
    if (m_ambientSounds.empty()) return;
    // The check below drops an index equal to the size, so the pick is valid whether or not the
    // upper bound is included.
    const int index = Random::Int(0, static_cast<int32_t>(m_ambientSounds.size()));
    if (index >= 0 && index < static_cast<int>(m_ambientSounds.size()))
        SoundManager::Instance().PlayEffect(m_ambientSounds[static_cast<size_t>(index)]);
}

void LevelBase::AddBackground(BackgroundLayer* background) {
    if (background == nullptr) return;
    m_background = background;
    addChild(background, kBackgroundZ);
    // Asked at call time rather than stored, because LoadStepAt creates the camera only after the
    // background. Both sources are set before Init so that it can already use them.
    background->SetCameraSource([this] { return GetCamera(); });
    background->SetLoadedWidthSource([] { return LevelSegmentStreamer::Instance().GetLiveWidth(); });
    background->Init();
}

void LevelBase::AddGameLayer(GameLayer* layer) {
    if (layer == nullptr) return;
    // Adding the layer also draws the first ambient delay, 1 to 4 seconds, unless one is already
    // set; the later ones are longer.
    m_gameLayer = layer;
    addChild(layer, kGameLayerZ);
    // The achievement notifications come with the menu pages.
    if (m_ambientDelay == 0.f) m_ambientDelay = Random::Float(1.f, 4.f);
}

void LevelBase::SetDebugDrawMode(int mode) {
    m_debugDrawMode = mode;
    PlaceDebugLayer();
}

void LevelBase::PlaceDebugLayer() {
    if (m_debugLayer == nullptr) return;
    if (m_debugLayer->getParent() == nullptr) addChild(m_debugLayer, kDebugLayerZ);
    // Mode 0 hides the layer but leaves it attached. Mode 1 puts it at depth 1, any other mode at
    // kDebugLayerZ.
    if (m_debugDrawMode == 0) {
        m_debugLayer->setVisible(false);
        return;
    }
    m_debugLayer->setVisible(true);
    // Taking it off and adding it again applies the new depth; without cleanup its actions and
    // schedules survive the move.
    m_debugLayer->removeFromParentAndCleanup(false);
    addChild(m_debugLayer, m_debugDrawMode == 1 ? 1 : kDebugLayerZ);
}

// --- World objects --------------------------------------------------------------------------------

void LevelBase::AddObject(TileMap* segment, GameObject* object, int z) {
    if (object == nullptr) return;
    if (m_gameLayer != nullptr && object->getParent() == nullptr) m_gameLayer->addChild(object, z);
    // Two references are taken, one for the update list and one for the segment's list. The type
    // map holds a bare pointer, so removal must clear it before the last release. A null segment
    // is a valid key, used for objects tied to none. An object must not be listed already.
    m_updateList.push_back(object);
    object->retain();
    m_bySegment[segment].push_back(object);
    object->retain();
    m_byType[object->GetName()].push_back(object);
}

// Only queues: the lists stay intact, so this can be called while they are being walked. Unlisted
// objects and repeats are ignored, because ProcessRemovals releases once per entry and a second
// entry would release too often.
void LevelBase::RemoveObject(GameObject* object) {
    if (std::find(m_updateList.begin(), m_updateList.end(), object) == m_updateList.end()) return;
    if (std::find(m_removals.begin(), m_removals.end(), object) != m_removals.end()) return;
    m_removals.push_back(object);
}

void LevelBase::ProcessRemovals() {
    // The queue is taken over whole, so a removal asked for from OnRemove goes into the emptied
    // member and waits for the next call instead of disturbing this loop.
    const std::vector<GameObject*> queue = std::move(m_removals);
    m_removals.clear();
    for (GameObject* object : queue) {
        if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
        object->OnRemove();
        Erase(m_updateList, object);
        auto type = m_byType.find(object->GetName());
        if (type != m_byType.end()) {
            Erase(type->second, object);
            if (type->second.empty()) m_byType.erase(type);
        }
        // The object does not say which segment it was filed under, so all are searched. Emptied
        // entries are erased on the way, using the iterator erase returns. The update list's
        // reference keeps the object alive until after the loop.
        for (auto it = m_bySegment.begin(); it != m_bySegment.end();) {
            auto found = std::find(it->second.begin(), it->second.end(), object);
            if (found != it->second.end()) {
                it->second.erase(found);
                object->release();
            }
            it = it->second.empty() ? m_bySegment.erase(it) : std::next(it);
        }
        object->release();  // the update list's
    }
}

std::vector<GameObject*> LevelBase::GetObjectsByType(const std::string& name) const {
    auto it = m_byType.find(name);
    return it != m_byType.end() ? it->second : std::vector<GameObject*>();
}

std::vector<GameObject*> LevelBase::GetSegmentObjectsByType(const std::string& name) const {
    std::vector<GameObject*> found;
    TileMap* current = LevelSegmentStreamer::Instance().GetCurrentSegment();
    auto segment = m_bySegment.find(current);
    auto type = m_byType.find(name);
    // With no current segment the answer is empty, even if objects are filed under the null key.
    // Results keep the order of the type list.
    if (current == nullptr || segment == m_bySegment.end() || type == m_byType.end()) return found;
    for (GameObject* object : type->second)
        if (std::find(segment->second.begin(), segment->second.end(), object) != segment->second.end())
            found.push_back(object);
    return found;
}

SpriteGameObject* LevelBase::CreateSprite(const std::string& imageName, int layerZ, int batchZ, TileMap* segment) {
    BatchNodeLayer* layer = segment != nullptr ? segment->GetTileLayer() : nullptr;
    // A segment without a tile layer falls back to the game layer, yet the sprite is still filed
    // under that segment and leaves with it.
    if (layer == nullptr) layer = m_gameLayer;
    SpriteGameObject* object = SpriteGameObject::create(imageName, layer, layerZ, batchZ);
    if (object != nullptr) AddObject(segment, object, batchZ);
    return object;
}

// One object that cannot be removed yet holds back the whole segment; a segment with no objects
// can always go.
bool LevelBase::CanReleaseSegment(TileMap* segment) {
    auto it = m_bySegment.find(segment);
    if (it == m_bySegment.end()) return true;
    for (GameObject* object : it->second)
        if (!object->CanBeRemoved()) return false;
    return true;
}

void LevelBase::ReleaseSegment(TileMap* segment) {
    auto it = m_bySegment.find(segment);
    if (it != m_bySegment.end()) {
        // The list is moved out and its entry erased before the loop, so that changes to the map
        // made from OnRemove cannot invalidate what is being walked.
        const std::vector<GameObject*> objects = std::move(it->second);
        m_bySegment.erase(it);
        for (GameObject* object : objects) {
            // A queued object goes now: the queue must not touch it after its last release.
            auto queued = std::find(m_removals.begin(), m_removals.end(), object);
            if (queued != m_removals.end()) m_removals.erase(queued);
            // For a parented object from AddObject, the references go 3 (segment, update list,
            // parent), 4 with this retain, 3 without the segment's, 2 off the parent, 1 off the
            // update list, and 0 after the last release. The name is thus still readable for the
            // type lookup.
            object->retain();  // kept alive until every list has let go
            object->release();  // the segment list's
            if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
            object->OnRemove();
            auto type = m_byType.find(object->GetName());
            if (type != m_byType.end()) {
                Erase(type->second, object);
                if (type->second.empty()) m_byType.erase(type);
            }
            auto listed = std::find(m_updateList.begin(), m_updateList.end(), object);
            if (listed != m_updateList.end()) {
                m_updateList.erase(listed);
                object->release();  // the update list's
            }
            object->release();
        }
    }
    // The segment's trigger entities go with its ground entities (RemoveCollisions).
}

// --- Ground collisions ----------------------------------------------------------------------------

void LevelBase::AddCollision(bool skip, const std::vector<b2Vec2>& points, TileMap* segment) {
    if (skip) return;
    auto entity = std::make_shared<PhxEntity>(PhxKindGround, nullptr);
    PhxEnvironment description(points);
    entity->CreateBody(description);
    // An entity that got no body is dropped here, so shapeless ground does not enter the lists.
    if (entity->GetBody() == nullptr) return;
    InsertCollisionEntity(entity, segment);
}

// Drops the level's shared ownership; an entity is destroyed here unless someone else still holds
// it.
void LevelBase::RemoveCollisions(TileMap* segment) { m_groundCollisions.erase(segment); }

// Keeps a segment's ground entities sorted by lower edge, highest first, so that RayCastGround
// tries higher ground before lower. Given edges 4, 2, 1, a new 2 goes before the old 2 and a new 0
// goes to the end. Entities of another kind or without a body are passed over in the comparison.
void LevelBase::InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) {
    if (entity == nullptr) return;
    auto it = m_groundCollisions.find(segment);
    if (it == m_groundCollisions.end()) {
        m_groundCollisions[segment].push_back(std::move(entity));
        return;
    }
    std::vector<std::shared_ptr<PhxEntity>>& list = it->second;
    const float lower = entity->GetBody() != nullptr ? LowerBound(*entity) : 0.f;
    for (auto at = list.begin(); at != list.end(); ++at) {
        const PhxEntity& other = **at;
        if (other.GetKind() != PhxKindGround || other.GetBody() == nullptr) continue;
        if (lower >= LowerBound(other)) {
            list.insert(at, std::move(entity));
            return;
        }
    }
    list.push_back(std::move(entity));
}

bool LevelBase::RayCastGround(const b2Vec2& from, const b2Vec2& to, float& distance) const {
    distance = 0.f;
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.f;
    for (const auto& [segment, list] : m_groundCollisions) {
        for (const std::shared_ptr<PhxEntity>& entity : list) {
            if (entity == nullptr || entity->GetKind() != PhxKindGround) continue;
            const b2Body* body = entity->GetBody();
            const b2Fixture* fixture = body != nullptr ? body->GetFixtureList() : nullptr;
            if (fixture == nullptr) continue;
            b2RayCastOutput output;
            if (fixture->GetShape()->RayCast(&output, input, body->GetTransform(), 0)) {
                distance = (to - from).Length() * output.fraction;
                return true;
            }
        }
    }
    return false;
}

// --- Boss and end segments ------------------------------------------------------------------------

void LevelBase::StartBossSegments(int bossType) { LevelSegmentStreamer::Instance().StartBoss(bossType); }

void LevelBase::EndLevelSegments() {
    // The end is requested from the streamer, not built here. The boss bar is hidden even when no
    // boss was fought, so both ways of ending leave the HUD alike.
    LevelSegmentStreamer::Instance().RequestEnd();
    if (m_hud != nullptr) m_hud->HideBossBar();
}

void LevelBase::EndBossSegments() {
    LevelSegmentStreamer::Instance().RequestEnd();
    if (m_hud != nullptr) m_hud->HideBossBar();
}

// --- HUD forwards ---------------------------------------------------------------------------------

void LevelBase::SetHudCountdown(float seconds) {
    // The HUD is created in LoadStepAt, so this and the following forwards drop their call when
    // there is none, instead of keeping it for later.
    if (m_hud != nullptr) m_hud->ShowResurrectionCountdown(seconds);
}
void LevelBase::SetHudTutorialStep(int step) {
    if (m_hud != nullptr) m_hud->ShowTutorialMessage(step);
}
void LevelBase::ShowHudTutorialHint(int step) {
    if (m_hud != nullptr) m_hud->OnTutorialStepDone(step);
}
void LevelBase::ShowHudTutorialArrow(int step, int kind) {
    if (m_hud != nullptr) m_hud->ShowTutorialHint(step, kind);
}
void LevelBase::ShowTutorialPrompt(int id) {
    if (m_hud != nullptr) m_hud->ShowCustomHint(id);
}
void LevelBase::QueueHudCrystals(int32_t amount) {
    if (m_hud != nullptr) m_hud->QueueCrystalGain(amount);
}
void LevelBase::QueueHudScore(int32_t amount) {
    if (m_hud != nullptr) m_hud->QueueScoreGain(amount);
}
void LevelBase::QueueHudLife(int32_t amount) {
    if (m_hud != nullptr) m_hud->QueueLifeGain(amount);
}

void LevelBase::ReleaseTriggerLatch() {
    // The latch is not touched directly; the placer receives a climb request and acts on it
    // itself.
    if (m_triggerPlacer != nullptr) m_triggerPlacer->RequestClimb();
}

}  // namespace game
