#pragma once
// The scene a run is played in, base of the four zone levels. It owns every layer of the run
// (background, gameplay layer, HUD, in-game menu, camera), the live world objects with their
// removal queue, the store of ground objects the segments hand over and the placers that turn them
// into world objects; the ground bodies, the physics debug drawing and the ambient sounds are each
// a part of their own. The loader builds it in
// one step; the run then starts at once (continued run, tutorial) or after the pre-run shop, and
// advances every level system by one fixed step per displayed frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Game/Assets/LevelColors.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/ICameraContainer.h"
#include "Game/LevelFramework/IGroundObjectGenerator.h"
#include "Game/LevelFramework/LevelContext.h"
#include "Game/Level/Scene/LevelAmbience.h"
#include "Game/Level/Scene/LevelDebugDrawing.h"
#include "Game/Level/Scene/LevelGroundCollisions.h"
#include "Game/Level/Scene/LevelObjectPlacer.h"
#include "Game/Level/Scene/LevelObjectRegistry.h"
#include "Game/LevelFramework/TileGroup.h"
#include "Game/Obstacles/DecorationSpawner.h"
#include "Game/Level/Scene/LevelObjectHost.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class AchievementControl;
class BackgroundLayer;
class Camera;
class Character;
class CharacterLayer;
class CharacterTriggerPlacer;
class GameLayer;
class GameObject;
class GroundObject;
class InGameMenuLayer;
class LevelFigurePreloader;
class LevelSoundPreloader;
class IObstacleWorld;
class IRunContext;
class ITriggerPlacerHost;
class PhxEntity;
class TileMap;
class UserInterfaceLayer;

class LevelBase : public BasicScene,
                  public ILoadable,
                  public IGroundObjectGenerator,
                  public ICameraContainer {
public:
    static constexpr float kStep = 0.0166f;  // seconds: one level step per displayed frame
    static constexpr int kBackgroundZ = 0;
    static constexpr int kGameLayerZ = 2;
    static constexpr int kHudZ = 3;
    static constexpr int kMenuZ = 4;
    static constexpr int kAchievementZ = 10;
    static constexpr int kCharacterLayerZ = 10;
    static constexpr float kFadeSeconds = 0.3f;      // loader or shop to level
    static constexpr float kShopFadeSeconds = 0.4f;  // level to the pre-run shop
    static constexpr float kStartBoostDelay = 2.0f;  // seconds into the run
    static constexpr int32_t kRunMusicGroup = 2;

    LevelBase(LevelType zone, std::unique_ptr<LevelContext> context);
    ~LevelBase() override;

    // --- Scene and popups ------------------------------------------------------------------
    bool init() override;
    void OnPopupShown(PopupWindow* popup) override;
    void OnPopupClosed(int result) override;
    void OnBackKey() override;
    void onEnterTransitionDidFinish() override;

    // --- The fixed step --------------------------------------------------------------------
    // Called by the gameplay layer every frame; the frame time is not used. Nothing advances
    // while the game controller is paused.
    virtual void Update(float dt);
    // Told as a step begins, as each of its parts ends, and once it has ended (none in the game):
    // for benchmarks that time the step alone and part by part, since the particle systems' updates
    // share the gameplay layer's scheduler priority and run right after it.
    enum class StepMark {
        Began,
        Streamed,        // removals, camera and the segment streamer
        ObjectsUpdated,  // every world object's update
        Placed,          // the trigger placer, ambient sounds and the power-ups' timers
        Controlled,      // the game controller: the physics step, the hero's input, tutorial, boss
        Ended,           // statistics and sound
    };
    using StepProbe = void (*)(StepMark mark);
    static void SetStepProbe(StepProbe probe) { s_stepProbe = probe; }
    Camera* GetCameraNode() const { return m_camera; }
    engine::CCNode* GetCamera() override;
    void AddBackground(BackgroundLayer* background);
    void AddGameLayer(GameLayer* layer);
    // The zone's sprite sheet, tile groups and ambient sounds; the base sets nothing.
    virtual void SetupZone() {}
    virtual BackgroundLayer* CreateBackground() = 0;

    // --- Loading (ILoadable) ---------------------------------------------------------------
    int GetLoadStepCount();
    void LoadStepAt(int step);
    void OnLoadFinished();
    int GetStepCount() override { return GetLoadStepCount(); }
    void LoadStep(int step) override { LoadStepAt(step); }
    void OnLoaded() override { OnLoadFinished(); }
    void Retain() override { retain(); }
    void Release() override { release(); }
    // The pre-run shop closed: the run starts.
    void StartRun();
    void SetupSegments();
    void CreateHero();
    // Leaving the level: the hero, the segments, the objects, the boundary bodies and the layers go.
    void Cleanup();
    // The fade that brings the level on the stage runs: the running scene is that fade.
    bool IsFadingIn() const;
    // A fade of this level runs: the one into it, or the one into the pre-run shop it waits under.
    bool IsFading() const;

    // --- Ground objects (IGroundObjectGenerator) -------------------------------------------
    void AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                         TileMap* segment, std::map<int, std::string> properties) override;
    void SpawnGroundObjects() override;
    SpriteGameObject* CreateSprite(const std::string& imageName, int layerZ, int batchZ, TileMap* segment) override;
    bool CanReleaseSegment(TileMap* segment) override;
    void ReleaseSegment(TileMap* segment) override;
    // Hands the object to the placer its kind is registered with; other kinds are left alone.
    void SpawnGroundObject(const std::shared_ptr<GroundObject>& object);
    const std::vector<std::shared_ptr<GroundObject>>& GetStoredGroundObjects() const { return m_groundObjects; }

    // --- World objects ---------------------------------------------------------------------
    // Every world object of the level, its step list and its removal queue.
    LevelObjectRegistry& GetObjectRegistry() { return m_objects; }
    const LevelObjectRegistry& GetObjectRegistry() const { return m_objects; }

    // --- Menus, game over and revive --------------------------------------------------------
    void OnGameOver();
    void ShowMenu(bool levelFinished);
    void HideMenu();
    void ShowCharacterLayer();
    void HideCharacterLayer();
    void ShowEndTutorialPopup();
    void OnReviveAnswer(int result);
    void OnEndTutorialAnswer(int result);
    void OnMenuShown();
    void OnMenuHidden();
    void OnLayerSlideDone();
    bool IsMenuShown() const { return m_menuShown; }
    bool IsLevelFinished() const { return m_levelFinished; }
    bool IsCharacterLayerShown() const { return m_characterLayerShown; }

    // --- Parts and flags --------------------------------------------------------------------
    BackgroundLayer* GetBackground() const { return m_background; }
    GameLayer* GetGameLayer() const { return m_gameLayer; }
    // The segments' ground bodies; the tile maps hand their outlines to it.
    LevelGroundCollisions& GetGround() { return m_ground; }
    const LevelGroundCollisions& GetGround() const { return m_ground; }
    LevelDebugDrawing& GetDebugDrawing() { return m_debugDrawing; }
    LevelAmbience& GetAmbience() { return m_ambience; }
    UserInterfaceLayer* GetHud() const { return m_hud; }
    // The notice of achievements and quests completed or failed during the run.
    AchievementControl* GetNotice() const { return m_notice; }
    InGameMenuLayer* GetInGameMenu() const { return m_menu; }
    CharacterLayer* GetCharacterLayer() const { return m_characterLayer; }
    CharacterTriggerPlacer* GetTriggerPlacer() const { return m_triggerPlacer; }
    LevelObjectPlacer& GetObjectPlacer() { return m_objectPlacer; }
    // The level as its traps, pickables and projectiles see it, with the threats they filed.
    LevelObjectHost& GetObjectHost() { return m_objectHost; }
    TrapLoader& GetTrapLoader() { return m_trapLoader; }
    PickableLoader& GetPickableLoader() { return m_pickableLoader; }
    DecorationSpawner& GetDecorationSpawner() { return m_decorationSpawner; }
    // What the obstacles and decorations reach of this level.
    IObstacleWorld* GetObstacleWorld() const { return m_obstacleWorld.get(); }
    LevelType GetZone() const { return m_zone; }
    int32_t GetLevelNumber() const { return m_levelNumber; }
    bool IsContinuedRun() const { return m_continuedRun; }
    bool IsTutorial() const { return m_tutorial; }
    bool IsReturnToMenu() const { return m_returnToMenu; }
    bool IsFirstEntry() const { return m_firstEntry; }
    // The tile groups the zone set up; handed to the tile maps when the segments are set up.
    void SetTileGroups(std::unique_ptr<std::vector<TileGroup>> groups) { m_tileGroups = std::move(groups); }
    const std::vector<TileGroup>* GetTileGroups() const { return m_tileGroups.get(); }
    // The zone's tint colours by index (bridges, traps, workers read them with LevelColors::Get).
    const LevelColorTable& GetColors() const { return m_colors; }
    void SetColor(int index, const engine::ccColor3B& color) { m_colors[index] = color; }

protected:
    void UpdateCamera(float dt);

private:
    inline static StepProbe s_stepProbe = nullptr;
    bool TileMapGeneratorsAreMine() const;
    // The game controller and the hero controller let go of this level's hero and camera.
    void ForgetHero();
    // The zone's enemy figures and the run's sound effects still to load are left (the level is
    // left or set up again).
    void StopPreloads();
    // Fills the table of ground-object kind -> placer: a new kind is one entry there.
    void RegisterGroundObjectPlacers();

    BackgroundLayer* m_background = nullptr;  // child
    GameLayer* m_gameLayer = nullptr;         // child
    UserInterfaceLayer* m_hud = nullptr;      // child
    AchievementControl* m_notice = nullptr;   // child
    InGameMenuLayer* m_menu = nullptr;        // retained; a child only while shown
    CharacterLayer* m_characterLayer = nullptr;
    Camera* m_camera = nullptr;  // child
    LevelDebugDrawing m_debugDrawing;
    bool m_firstEntry = true;
    bool m_continuedRun = false;
    LevelType m_zone;
    int32_t m_levelNumber = 0;
    bool m_tutorial = false;
    bool m_returnToMenu = false;
    bool m_spendsStartBoosts = false;
    LevelAmbience m_ambience;
    LevelColorTable m_colors;
    bool m_characterLayerShown = false;
    bool m_menuShown = false;
    bool m_levelFinished = false;
    LevelObjectRegistry m_objects;
    std::unique_ptr<std::vector<TileGroup>> m_tileGroups;
    std::vector<std::shared_ptr<GroundObject>> m_groundObjects;
    // The placers of the ground objects' kinds (the trigger placer below makes the character ones).
    LevelObjectHost m_objectHost{this};  // installed while the level exists
    TrapLoader m_trapLoader{&m_objectHost};
    PickableLoader m_pickableLoader{&m_objectHost};
    LevelObjectPlacer m_objectPlacer{this};
    DecorationSpawner m_decorationSpawner;  // given the obstacle world below at construction
    std::unique_ptr<ITriggerPlacerHost> m_triggerHost;
    std::unique_ptr<IObstacleWorld> m_obstacleWorld;
    CharacterTriggerPlacer* m_triggerPlacer = nullptr;  // one reference
    LevelFigurePreloader* m_figurePreloader = nullptr;  // retained from the segments' set-up to the clean-up
    LevelSoundPreloader* m_soundPreloader = nullptr;    // likewise
    std::map<int, std::function<void(const std::shared_ptr<GroundObject>&)>> m_placers;
    LevelGroundCollisions m_ground;
    std::unique_ptr<IRunContext> m_runContext;  // installed while the hero exists
    Character* m_hero = nullptr;  // in the update list
    bool m_startRunRetained = false;  // waiting under the pre-run shop, held by its close callback
};

}  // namespace game
