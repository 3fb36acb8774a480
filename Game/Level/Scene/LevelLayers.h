#pragma once
// The level's layers on the stage and the camera they follow: the background with its parallax,
// the gameplay layer, the HUD, the notice of achievements and quests under the HUD's top row, and
// the camera node. Each layer is a child of the level, placed at its depth.
#include "Engine/engine.h"
#include "Game/LevelFramework/ICameraContainer.h"

namespace game {

class AchievementControl;
class BackgroundLayer;
class Camera;
class GameLayer;
class UserInterfaceLayer;

class LevelLayers final : public ICameraContainer {
public:
    static constexpr int kBackgroundZ = 0;
    static constexpr int kGameLayerZ = 2;
    static constexpr int kHudZ = 3;
    static constexpr int kAchievementZ = 10;

    // `scene` is the level the layers are added to; it outlives this.
    explicit LevelLayers(engine::CCNode& scene) : m_scene(scene) {}

    // Each is added once the level's load has made it; null adds nothing.
    void AddBackground(BackgroundLayer* background);
    void AddHud(UserInterfaceLayer* hud);
    // With the notice, kept clear of the HUD added before.
    void AddGameLayer(GameLayer* layer);
    void AddCamera(Camera* camera);

    // The gameplay layer and the parallax follow the camera, whose shake then takes its step.
    void FollowCamera(float dt);

    BackgroundLayer* GetBackground() const { return m_background; }
    GameLayer* GetGameLayer() const { return m_gameLayer; }
    UserInterfaceLayer* GetHud() const { return m_hud; }
    // The notice of achievements and quests completed or failed during the run.
    AchievementControl* GetNotice() const { return m_notice; }
    Camera* GetCameraNode() const { return m_camera; }
    engine::CCNode* GetCamera() override;

private:
    engine::CCNode& m_scene;
    BackgroundLayer* m_background = nullptr;  // child
    GameLayer* m_gameLayer = nullptr;         // child
    UserInterfaceLayer* m_hud = nullptr;      // child
    AchievementControl* m_notice = nullptr;   // child
    Camera* m_camera = nullptr;               // child
};

}  // namespace game
