/*
 * Adds the level's layers to the scene at fixed depths, keeps a plain pointer to each, and moves
 * them against the camera. The HUD has to be added before the gameplay layer, because the notice
 * made with that layer takes its insets from the HUD. FollowCamera then copies the camera's
 * position to the gameplay layer and the parallax node.
 */
#include "Game/Level/Scene/LevelLayers.h"

#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Menus/AchievementControl.h"
#include "Game/Menus/UserInterfaceLayer.h"

namespace game {

void LevelLayers::AddBackground(BackgroundLayer* background) {
    if (background == nullptr) return;
    m_background = background;
    m_scene.addChild(background, kBackgroundZ);
    // Looks the camera up at each call, so a camera added after the background is still found.
    background->SetCameraSource([this] { return GetCamera(); });
    background->SetLoadedWidthSource([] { return LevelSegmentStreamer::Instance().GetLiveWidth(); });
    background->Init();
}

void LevelLayers::AddHud(UserInterfaceLayer* hud) {
    m_hud = hud;
    if (hud != nullptr) m_scene.addChild(hud, kHudZ);
}

void LevelLayers::AddGameLayer(GameLayer* layer) {
    if (layer == nullptr) return;
    m_gameLayer = layer;
    m_scene.addChild(layer, kGameLayerZ);
    m_notice = AchievementControl::create();
    if (m_notice == nullptr) return;
    m_scene.addChild(m_notice, kAchievementZ);
    // Below the HUD's top row and clear of the timers down its side: the notice comes while the run
    // goes on and covers none of it, and the HUD's own messages come below the notice.
    if (m_hud != nullptr) {
        m_notice->SetTopInset(m_hud->GetTopRowHeight());
        m_notice->SetSideInset(m_hud->GetTimerColumnWidth());
        m_hud->SetMessagesTop(m_notice->GetBandDepth());
    }
}

void LevelLayers::AddCamera(Camera* camera) {
    m_camera = camera;
    if (camera != nullptr) m_scene.addChild(camera);
}

void LevelLayers::FollowCamera(float dt) {
    if (m_camera == nullptr) return;
    const engine::CCPoint p = m_camera->getPosition();
    // Only x changes sign, since the camera's y is already the layer's offset: a camera at (800,
    // -250) puts the layer at (-800, -250).
    if (m_gameLayer != nullptr) m_gameLayer->setPosition(engine::CCPoint(-p.x, p.y));
    if (m_background != nullptr && m_background->GetParallaxNode() != nullptr)
        m_background->GetParallaxNode()->setPosition(p);
    // The position was read above, so whatever this step changes reaches the layers with the next
    // call.
    m_camera->UpdateShake(dt);
}

engine::CCNode* LevelLayers::GetCamera() { return m_camera; }

}  // namespace game
