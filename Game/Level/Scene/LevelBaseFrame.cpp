// The level's frame: the fixed step, the camera that its layers follow and its layers (background,
// gameplay).
#include "Game/Level/Scene/LevelBase.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Environments/BackgroundLayer.h"
#include "Game/Environments/ParallaxNode.h"
#include "Game/LevelFramework/Camera.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Physics/GameObject.h"
#include "Game/LevelFramework/LevelKindHooks.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Menus/AchievementControl.h"
#include "Game/Menus/UserInterfaceLayer.h"

namespace game {

// --- The fixed step -------------------------------------------------------------------------------

void LevelBase::Update(float) {
    // Any non-zero pause counter skips the whole step, so queued removals, the streamer and the
    // run's time all wait until the counter is back at zero.
    if (GameController::Instance().GetPauseCounter() != 0) return;
    // Copied once, so all marks of one step go to the same probe even if SetStepProbe is called
    // while the step runs.
    const StepProbe probe = s_stepProbe;
    if (probe != nullptr) probe(StepMark::Began);
    const float dt = kStep;
    // The removal queue is worked off before anything is updated, so an object queued during one
    // step stays until the next step begins.
    m_objects.ProcessRemovals();
    // The layers are placed from the camera as it stands now; a camera move made later in the step
    // shows one step later.
    UpdateCamera(dt);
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

engine::CCNode* LevelBase::GetCamera() { return m_camera; }

void LevelBase::UpdateCamera(float dt) {
    if (m_camera == nullptr) return;
    const engine::CCPoint p = m_camera->getPosition();
    m_debugDrawing.Follow(p);
    // Only x is negated: a camera at (300, 40) puts the gameplay layer at (-300, 40), while the
    // parallax node below gets (300, 40) itself.
    if (m_gameLayer != nullptr) m_gameLayer->setPosition(engine::CCPoint(-p.x, p.y));
    if (m_background != nullptr && m_background->GetParallaxNode() != nullptr)
        m_background->GetParallaxNode()->setPosition(p);
    // The shake advances after the layers were placed, so whatever it changes on the camera
    // reaches them in the next step.
    m_camera->UpdateShake(dt);
}

void LevelBase::AddBackground(BackgroundLayer* background) {
    if (background == nullptr) return;
    m_background = background;
    addChild(background, kBackgroundZ);
    // Both sources are set before Init, which may already ask for them. The lambda reads the
    // camera at each call, so a camera set or replaced later is picked up.
    background->SetCameraSource([this] { return GetCamera(); });
    background->SetLoadedWidthSource([] { return LevelSegmentStreamer::Instance().GetLiveWidth(); });
    background->Init();
}

void LevelBase::AddGameLayer(GameLayer* layer) {
    if (layer == nullptr) return;
    m_gameLayer = layer;
    m_objects.SetLayer(layer);
    addChild(layer, kGameLayerZ);
    m_notice = AchievementControl::create();
    if (m_notice != nullptr) {
        addChild(m_notice, kAchievementZ);
        // Below the HUD's top row and clear of the timers down its side: the notice comes while
        // the run goes on and covers none of it, and the HUD's own messages come below the notice.
        if (m_hud != nullptr) {
            // The HUD has to exist before this method runs, otherwise the notice keeps its own
            // insets. The band depth is read last, after both insets have been set.
            m_notice->SetTopInset(m_hud->GetTopRowHeight());
            m_notice->SetSideInset(m_hud->GetTimerColumnWidth());
            m_hud->SetMessagesTop(m_notice->GetBandDepth());
        }
    }
    m_ambience.DrawFirstDelay();
}

}  // namespace game
