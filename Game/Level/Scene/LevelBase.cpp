// The level scene's life: made from its context, loaded step by step, its run started once it is
// on the stage, one fixed step per frame, and everything it holds let go when it is left.
#include "Game/Level/Scene/LevelBase.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "Game/Assets/MusicManager.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Level/Scene/LevelBossWorld.h"
#include "Game/Level/Scene/LevelEnemyWorld.h"
#include "Game/Level/Preload/LevelFigurePreloader.h"
#include "Game/Level/Preload/LevelSoundPreloader.h"
#include "Game/Level/Session/GameController.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/ZoneTable.h"
#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Level/Scene/LevelRunContext.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Scene/LevelObstacleWorld.h"
#include "Game/Level/Scene/LevelTriggerHost.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsDebugMode.h"
#include "Game/Physics/PhxEntityKind.h"
#include "Game/Physics/PhxEnvironment.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/SpriteGameObject.h"
#include "Game/LevelFramework/LevelKindHooks.h"
#include "Game/Traps/Trap.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Shop/ShopScene.h"
#include "Game/UI/Loader.h"

namespace game {
namespace {

const char* const kBossSegments[] = {"BEE001", "BEE002", "BEE003", "BEE004", "BGC001", "BM001", "BS001"};
const char* const kRunTracks[] = {"run01", "run02", "run03", "run04"};

std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int i = from; i <= to; ++i) numbers.push_back(i);
    return numbers;
}

}  // namespace

LevelBase::LevelBase(LevelType zone, std::unique_ptr<LevelContext> context)
    : m_zone(zone), m_debugDrawing(*this, PhysicsDebugMode::LevelStartMode()) {
    m_triggerHost = std::make_unique<LevelTriggerHost>(*this);
    m_obstacleWorld = std::make_unique<LevelObstacleWorld>(*this);
    m_decorationSpawner.SetWorld(m_obstacleWorld.get());
    m_triggerPlacer = new CharacterTriggerPlacer(m_triggerHost.get());
    m_groundObjects.SetTriggerPlacer(m_triggerPlacer);
    RegisterGroundObjectPlacers();
    const int32_t flags = context != nullptr ? context->flags : 0;
    m_continuedRun = (flags & LevelContext::kContinuedRun) != 0;
    m_tutorial = (flags & LevelContext::kTutorial) != 0;
    m_returnToMenu = (flags & LevelContext::kTutorialFromMenu) != 0;
    m_levelNumber = context != nullptr ? context->levelNumber : 0;
    m_spendsStartBoosts = context != nullptr && context->spendsStartBoosts;
    if (GameController::Instance().GetMode() == GameController::kModeSurvival &&
        !LevelSession::Instance().IsZoneChosenAtLaunch())
        CharacterData::Instance().SetLastSurvivalZone(zone);
    m_runContext = std::make_unique<LevelRunContext>();
    EnemySpawner::Instance()->SetCurrentLevel(this);
    LevelEnemyWorld::Install();
    LevelBossWorld::Install();
}

LevelBase::~LevelBase() {
    // A level that goes while still current (the director's end, at quit) was never left: its
    // segments, objects and bodies are let go now, not by the singletons' destructors at exit.
    if (LevelSession::Instance().GetCurrentLevel() == this) Cleanup();
    LevelSession::Instance().ForgetLevel(this);
    if (EnemySpawner::Instance()->GetCurrentLevel() == this) EnemySpawner::Instance()->SetCurrentLevel(nullptr);
    ForgetHero();
    if (IRunContext::Instance() == m_runContext.get()) IRunContext::SetInstance(nullptr);
    if (TileMapGeneratorsAreMine()) TileMap::ResetGenerators();
    if (ILevelObjectHost::Current() == &m_objectHost) ILevelObjectHost::SetCurrent(nullptr);
    // Objects still listed (a level destroyed without its clean-up) let go of their references.
    m_objects.RemoveAll();
    m_ground.Clear();
    m_groundObjects.Clear();
    StopPreloads();
    if (m_triggerPlacer != nullptr) m_triggerPlacer->release();
}

bool LevelBase::TileMapGeneratorsAreMine() const {
    return TileMap::GetCollisionGenerator() == &m_ground ||
           TileMap::GetGroundObjectGenerator() == &m_groundObjects;
}

void LevelBase::RegisterGroundObjectPlacers() {
    LevelGroundObjects& objects = m_groundObjects;
    objects.RegisterPlacer(GroundObject::Pick, [this](const auto& object) { m_pickableLoader.CreatePickable(object); });
    objects.RegisterPlacer(GroundObject::Trap, [this](const auto& object) { m_trapLoader.CreateTrap(object); });
    objects.RegisterPlacer(GroundObject::Enemy, [](const auto& object) { EnemySpawner::Instance()->SpawnAt(object); });
    objects.RegisterPlacer(GroundObject::Character, [this](const auto& object) {
        if (m_triggerPlacer != nullptr) m_triggerPlacer->Place(object);
    });
    objects.RegisterPlacer(GroundObject::Obstacle, [this](const auto& object) { m_objectPlacer.Place(object); });
    objects.RegisterPlacer(GroundObject::Decor, [this](const auto& object) { m_decorationSpawner.Spawn(object); });
    objects.RegisterPlacer(GroundObject::PickFunc,
                           [this](const auto& object) { m_pickableLoader.CreatePattern(object); });
    objects.SetAfterSpawn([this] {
        m_trapLoader.LinkTriggers();
        EnemySpawner::Instance()->OnSegmentSpawned();
    });
}

// --- Popups and the back key ---------------------------------------------------------------------

void LevelBase::OnPopupShown(PopupWindow*) {
    SoundManager::Instance().StopAllEffects();
    PauseRegistry::Instance().PauseAll();
}

void LevelBase::OnPopupClosed(int) { PauseRegistry::Instance().ResumeAll(); }

void LevelBase::OnBackKey() { m_menus.OnBackKey(); }

// --- Loading ------------------------------------------------------------------------------------

int LevelBase::GetStepCount() {
    TileMap::ResetGenerators();
    Loader::SetLoadingScene(this);
    return 1;
}

void LevelBase::LoadStep(int) {
    ParticleBatchRegistry::Instance().Clear();
    const bool survival = GameController::Instance().GetMode() == GameController::kModeSurvival;
    if (ShopScene* shop = ShopScene::Instance())
        shop->SetEnvironment(survival ? 2 : 3, LevelSession::Instance().GetCurrentLevelType(), -1);
    SetupZone();
    // The run's statistics, quests and achievements start now and ask the run's context for its
    // mode: the level's own context must be in place before them.
    IRunContext::SetInstance(m_runContext.get());
    if (m_continuedRun) {
        RunStatistics::Instance().CarryOverDistance();
    } else {
        TimeScale::Instance().Reset();
        RunStatistics::Instance().Reset(m_tutorial);
        GameAchievements::Instance().ResetRunProgress();
        GameQuests::Instance().OnGameStart();
    }
    GameController::Instance().SetHeroInput(HeroController::Instance());
    GameController::Instance().Init(m_tutorial);
    m_objectPlacer.Reset();

    m_layers.AddBackground(CreateBackground());

    m_debugDrawing.SetUp();

    m_layers.AddHud(UserInterfaceLayer::create());

    if (GameLayer* layer = GameLayer::create(this)) {
        m_layers.AddGameLayer(layer);
        m_objects.SetLayer(layer);
        m_ambience.DrawFirstDelay();
    }
    ILevelObjectHost::SetCurrent(&m_objectHost);
    Trap::ResetWarningSigns();
    m_pickableLoader.Reset();
    LevelKindHookRegistry::RunLoad();

    m_menus.CreateMenu(GameController::Instance().GetMode());

    m_layers.AddCamera(Camera::create());

    GameController& controller = GameController::Instance();
    controller.GetBossCountdown().Choose(controller.GetMode());
    for (const char* track : kRunTracks) MusicManager::Instance().AddToGroup(kRunMusicGroup, track);
}

void LevelBase::OnLoaded() {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    director->markStatsMoment("level loaded");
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
    // is not pushed over it), so that no loading scene stays below every run. The shop's close
    // callback holds the level: it lets go when the callback goes, after the run has started or
    // with a shop that never closes (the director's end at quit).
    retain();
    m_startRunRetained = true;
    std::shared_ptr<LevelBase> waiting(this, [](LevelBase* level) {
        level->m_startRunRetained = false;
        level->release();
    });
    shop->SetCloseCallback([this, waiting] { StartRun(); });
    if (director->getRunningScene() != nullptr)
        director->replaceScene(engine::CCTransitionFade::create(kShopFadeSeconds, shop));
    else
        director->runWithScene(shop);
    shop->ShowPage(ShopScene::kPagePreRun);
}

void LevelBase::StartRun() {
    // A level start or quit asked for during the fade into the shop goes first: this run never begins.
    // (The shop's callback that called it still holds the level; it lets go after this returns.)
    if (LevelSession::Instance().RunPending(this)) return;
    if (ShopScene* shop = ShopScene::Instance()) shop->SetEnvironment(4, LevelSession::Instance().GetCurrentLevelType(), -1);
    SetupSegments();
    CreateHero();
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    if (director->getRunningScene() != nullptr)
        director->replaceScene(engine::CCTransitionFade::create(kFadeSeconds, this));
    else
        director->runWithScene(this);
    MusicManager::Instance().Play(kRunMusicGroup, 0);
    RunStatistics::Instance().RefreshCharacterStats();
    // One of each start boost owned is spent: its power-up starts a moment into the run.
    if (m_spendsStartBoosts) LevelKindHookRegistry::RunBoosts(kStartBoostDelay);
    if (InGameMenuLayer* menu = m_menus.GetInGameMenu()) menu->UpdateCrystals();
    m_startRunRetained = false;
}

void LevelBase::SetupSegments() {
    ParticleBatchRegistry::Instance().Clear();
    TileMap::SetCollisionGenerator(&m_ground);
    TileMap::SetGroundObjectGenerator(&m_groundObjects);
    GroundTiles::SetTileGroups(std::move(m_tileGroups));

    LevelSegmentStreamer& streamer = LevelSegmentStreamer::Instance();
    streamer.SetCameraContainer(&m_layers);
    streamer.SetParent(m_layers.GetGameLayer());
    streamer.Reset();
    streamer.SetStartSegment("release", "R000");
    streamer.ClearTilesetSelection();

    const std::vector<std::string> bosses(std::begin(kBossSegments), std::end(kBossSegments));
    if (m_tutorial) {
        streamer.SelectTilesets("release", {"T001", "T002", "T003", "T004", "T005", "T006"});
    } else if (GameController::Instance().GetMode() == GameController::kModeAdventure) {
        int boss = -1;
        const LevelCatalogue& catalogue = LevelCatalogue::Instance();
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
        streamer.SelectNumberedTilesets("debug", Range(1, 100));
        streamer.SelectNumberedTilesets("release", Range(1, 500));
        streamer.SelectNumberedTilesets("release/" + std::string(ZoneTable::Get(m_zone).name), Range(1, 150));
        streamer.SelectTilesets("release", bosses);
        streamer.SelectTilesets("release", {"E001"});
    }
    streamer.ReadSelectedAhead();
    // What the menu's loading reads, a level started without it reads now: else the first trap of
    // a kind, and the first blow's blood, read their figures inside a level step.
    TrapLoader::PreloadFigures();
    CharacterBase::PreloadEffects();
    // The hero's bodies are sized from the tiles of the segment built last; building the start
    // segment now gives him this level's, also when nothing was built before this level.
    streamer.AppendStartSegment();

    // The zone's enemy figures and the run's sound effects load over the run's first frames,
    // before the first enemies come and mostly before their first play.
    StopPreloads();
    m_figurePreloader = LevelFigurePreloader::Start(EnemySpawner::Instance()->ZoneKinds(m_zone));
    m_figurePreloader->retain();
    m_soundPreloader = LevelSoundPreloader::Start(LevelSoundPreloader::RunEffects(m_ambience.GetSounds()));
    m_soundPreloader->retain();
}

void LevelBase::StopPreloads() {
    if (m_figurePreloader != nullptr) {
        m_figurePreloader->Stop();
        m_figurePreloader->release();
        m_figurePreloader = nullptr;
    }
    if (m_soundPreloader != nullptr) {
        m_soundPreloader->Stop();
        m_soundPreloader->release();
        m_soundPreloader = nullptr;
    }
}

void LevelBase::CreateHero() {
    GameLayer* layer = m_layers.GetGameLayer();
    if (layer == nullptr || GameController::Instance().GetHero() != nullptr) return;
    Character* hero = Character::create(layer);
    if (hero == nullptr) return;
    layer->addChild(hero, 0);
    m_objects.AddUnplaced(hero);
    m_hero = hero;
    GameController::Instance().SetHero(hero);
    // The start segment was built before him, so its restart point, where a run begins, is
    // applied now.
    const std::vector<TileMap*>& segments = LevelSegmentStreamer::Instance().GetLiveSegments();
    if (m_triggerPlacer != nullptr && !segments.empty())
        if (const std::optional<engine::CCPoint> start = m_triggerPlacer->GetRestartPoint(segments.front()))
            m_triggerHost->PlaceHero(*start);
    HeroController::Instance()->SetHero(hero);
    HeroController::Instance()->SetCamera(m_layers.GetCameraNode());
    GameController::Instance().SetHeroInput(HeroController::Instance());
    IRunContext::SetInstance(m_runContext.get());
}

bool LevelBase::IsFadingIn() const {
    auto* fade = dynamic_cast<engine::CCTransitionScene*>(engine::CCDirector::sharedDirector()->getRunningScene());
    return fade != nullptr && fade->getInScene() == this;
}

bool LevelBase::IsFading() const {
    auto* fade = dynamic_cast<engine::CCTransitionScene*>(engine::CCDirector::sharedDirector()->getRunningScene());
    if (fade == nullptr) return false;
    const bool intoShop = dynamic_cast<ShopScene*>(fade->getInScene()) != nullptr;
    return fade->getInScene() == this || (m_startRunRetained && intoShop);
}

void LevelBase::onEnterTransitionDidFinish() {
    BasicScene::onEnterTransitionDidFinish();
    if (!m_firstEntry) return;
    // A level start or quit asked for during the fade-in is done now, before this run starts.
    if (LevelSession::Instance().RunPending(this)) return;
    PauseRegistry::Instance().ResumeAll();
    const std::vector<GameObject*> objects = m_objects.GetUpdateList();
    for (GameObject* object : objects) object->OnLevelStart();
    if (Character* hero = GameController::Instance().GetHero()) hero->SetState(CharStateStartGame, nullptr);
    m_firstEntry = false;
    VideoRecorder::StartRecording();
}

// --- The fixed step -------------------------------------------------------------------------------

void LevelBase::Update(float) {
    if (GameController::Instance().GetPauseCounter() != 0) return;
    const StepProbe probe = s_stepProbe;
    if (probe != nullptr) probe(StepMark::Began);
    const float dt = kStep;
    m_objects.ProcessRemovals();
    if (Camera* camera = m_layers.GetCameraNode()) m_debugDrawing.Follow(camera->getPosition());
    m_layers.FollowCamera(dt);
    LevelSegmentStreamer::Instance().Update(dt);
    if (probe != nullptr) probe(StepMark::Streamed);
    m_objects.UpdateAll(dt);
    if (probe != nullptr) probe(StepMark::ObjectsUpdated);
    if (m_triggerPlacer != nullptr) m_triggerPlacer->Update(dt);
    m_ambience.Step(dt);
    LevelKindHookRegistry::RunStep(dt);
    if (probe != nullptr) probe(StepMark::Placed);
    GameController::Instance().Update(dt);
    if (probe != nullptr) probe(StepMark::Controlled);
    RunStatistics::Instance().AddLevelTime(dt);
    SoundManager::Instance().Update(dt);
    if (probe != nullptr) probe(StepMark::Ended);
}

void LevelBase::ForgetHero() {
    GameController& controller = GameController::Instance();
    HeroController* input = HeroController::Instance();
    const bool mine = m_hero != nullptr && controller.GetHero() == m_hero;
    if (mine) {
        controller.SetHero(nullptr);
        controller.SetHeroInput(nullptr);
        input->SetHero(nullptr);
    }
    Camera* camera = m_layers.GetCameraNode();
    if (camera != nullptr && input->GetCamera() == camera) input->SetCamera(nullptr);
    m_hero = nullptr;
}

void LevelBase::Cleanup() {
    GameController& controller = GameController::Instance();
    ForgetHero();
    StopPreloads();
    LevelSegmentStreamer::Instance().Reset();
    m_objects.RemoveAll();
    LevelKindHookRegistry::RunLeave();  // the kinds let go of what the removed objects handed back
    ParticleBatchRegistry::Instance().Clear();  // the level's batches go with its layers
    PauseRegistry::Instance().PauseAll();
    controller.Cleanup();
    m_menus.RemoveMenu();
    m_debugDrawing.Remove();
    m_ground.Clear();
    if (TileMapGeneratorsAreMine()) TileMap::ResetGenerators();
    if (IRunContext::Instance() == m_runContext.get()) IRunContext::SetInstance(nullptr);
}

}  // namespace game
