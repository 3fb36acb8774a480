#pragma once
// The scene a run is played in, made from a zone's row. It composes one part per job: its layers
// and camera, the world objects with their removal queue, the ground objects the segments hand
// over and the placers they go to, the ground bodies, the menus with revive and game over, the
// physics debug drawing and the ambient sounds. The loader builds it in one step; the run then
// starts at once (continued run, tutorial) or after the pre-run shop, and advances every part by
// one fixed step per displayed frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Assets/LevelColors.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/LevelContext.h"
#include "Game/Level/Scene/LevelAmbience.h"
#include "Game/Level/Scene/LevelDebugDrawing.h"
#include "Game/Level/Scene/LevelGroundCollisions.h"
#include "Game/Level/Scene/LevelGroundObjects.h"
#include "Game/Level/Scene/LevelLayers.h"
#include "Game/Level/Scene/LevelMenus.h"
#include "Game/Level/Scene/LevelObjectPlacer.h"
#include "Game/Level/Scene/LevelObjectRegistry.h"
#include "Game/Level/Scene/LevelObjectHost.h"
#include "Game/LevelFramework/TileGroup.h"
#include "Game/Obstacles/DecorationSpawner.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Traps/TrapLoader.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/ILoadable.h"

namespace game {

class BackgroundLayer;
class Character;
class CharacterTriggerPlacer;
class LevelFigurePreloader;
class LevelSoundPreloader;
class IObstacleWorld;
class IRunContext;
class ITriggerPlacerHost;

class LevelBase : public BasicScene, public ILoadable {
public:
    static constexpr float kStep = 0.0166f;  // seconds: one level step per displayed frame
    static constexpr float kFadeSeconds = 0.3f;      // loader or shop to level
    static constexpr float kShopFadeSeconds = 0.4f;  // level to the pre-run shop
    static constexpr float kStartBoostDelay = 2.0f;  // seconds into the run
    static constexpr int32_t kRunMusicGroup = 2;

    LevelBase(LevelType zone, std::unique_ptr<LevelContext> context);
    ~LevelBase() override;

    // --- Scene and popups ------------------------------------------------------------------
    void OnPopupShown(PopupWindow* popup) override;
    void OnPopupClosed(int result) override;
    // The menus answer it.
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
    // The zone's sprite sheet, tile groups and ambient sounds; the base sets nothing.
    virtual void SetupZone() {}
    virtual BackgroundLayer* CreateBackground() = 0;

    // --- Loading (ILoadable) ---------------------------------------------------------------
    int GetStepCount() override;
    void LoadStep(int step) override;
    void OnLoaded() override;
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

    // --- Its parts ---------------------------------------------------------------------------
    // The layers on the stage and the camera they follow.
    LevelLayers& GetLayers() { return m_layers; }
    const LevelLayers& GetLayers() const { return m_layers; }
    // Every world object of the level, its step list and its removal queue.
    LevelObjectRegistry& GetObjectRegistry() { return m_objects; }
    const LevelObjectRegistry& GetObjectRegistry() const { return m_objects; }
    // What the tile maps hand their segments' objects to, and release their segments through.
    LevelGroundObjects& GetGroundObjects() { return m_groundObjects; }
    // The pause and end-of-run menus, the character screen, game over with its revive offer.
    LevelMenus& GetMenus() { return m_menus; }
    const LevelMenus& GetMenus() const { return m_menus; }
    // The segments' ground bodies; the tile maps hand their outlines to it.
    LevelGroundCollisions& GetGround() { return m_ground; }
    const LevelGroundCollisions& GetGround() const { return m_ground; }
    LevelDebugDrawing& GetDebugDrawing() { return m_debugDrawing; }
    LevelAmbience& GetAmbience() { return m_ambience; }
    CharacterTriggerPlacer* GetTriggerPlacer() const { return m_triggerPlacer; }
    LevelObjectPlacer& GetObjectPlacer() { return m_objectPlacer; }
    // The level as its traps, pickables and projectiles see it, with the threats they filed.
    LevelObjectHost& GetObjectHost() { return m_objectHost; }
    TrapLoader& GetTrapLoader() { return m_trapLoader; }
    PickableLoader& GetPickableLoader() { return m_pickableLoader; }
    DecorationSpawner& GetDecorationSpawner() { return m_decorationSpawner; }
    // What the obstacles and decorations reach of this level.
    IObstacleWorld* GetObstacleWorld() const { return m_obstacleWorld.get(); }

    // --- What the level was made as ------------------------------------------------------------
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

private:
    inline static StepProbe s_stepProbe = nullptr;
    bool TileMapGeneratorsAreMine() const;
    // The game controller and the hero controller let go of this level's hero and camera.
    void ForgetHero();
    // The zone's enemy figures and the run's sound effects still to load are left (the level is
    // left or set up again).
    void StopPreloads();
    // Gives each ground-object kind its placer: a new kind is one entry there.
    void RegisterGroundObjectPlacers();

    // What the level was made as.
    LevelType m_zone;
    int32_t m_levelNumber = 0;
    bool m_continuedRun = false;
    bool m_tutorial = false;
    bool m_returnToMenu = false;
    bool m_spendsStartBoosts = false;
    bool m_firstEntry = true;
    bool m_startRunRetained = false;  // waiting under the pre-run shop, held by its close callback

    // Its parts, one per job.
    LevelLayers m_layers{*this};
    LevelDebugDrawing m_debugDrawing;
    LevelAmbience m_ambience;
    LevelColorTable m_colors;
    LevelMenus m_menus{*this};
    LevelObjectRegistry m_objects;
    LevelGroundObjects m_groundObjects{m_objects};
    LevelGroundCollisions m_ground;
    std::unique_ptr<std::vector<TileGroup>> m_tileGroups;  // until the segments are set up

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
    std::unique_ptr<IRunContext> m_runContext;  // installed while the hero exists
    Character* m_hero = nullptr;  // in the update list
};

}  // namespace game
