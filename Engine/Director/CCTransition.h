#pragma once
// Scene transitions. While one runs, it is the director's running scene; it drives the out-scene
// and the in-scene itself (both keep their updates and actions) and switches to the in-scene one
// frame after its animation ends. Touch dispatch is off meanwhile (touches that were down are
// cancelled first) and the back key is dropped.
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Nodes/CCScene.h"

namespace engine {

class CCTransitionScene : public CCScene {
public:
    CCTransitionScene() = default;
    ~CCTransitionScene() override;
    static CCTransitionScene* create(float duration, CCScene* scene);
    // The out-scene is the scene running now (an empty scene when none runs).
    virtual bool initWithDuration(float duration, CCScene* scene);

    bool isTransition() const override { return true; }
    void draw() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // Makes both scenes visible and reset, then switches to the in-scene at the next tick.
    void finish();
    void hideOutShowIn();

    CCScene* getInScene() const { return m_pInScene; }
    CCScene* getOutScene() const { return m_pOutScene; }
    float getDuration() const { return m_fDuration; }

protected:
    void setNewScene(float dt);

    CCScene* m_pInScene = nullptr;
    CCScene* m_pOutScene = nullptr;
    float m_fDuration = 0.f;
    bool m_bIsInSceneOnTop = true;
    bool m_bIsSendCleanupToScene = false;
    // Set when the in-scene takes over: a transition that goes before that (the director's end,
    // another scene replacing it) takes the in-scene off the stage with it.
    bool m_bInSceneHandedOver = false;
};

// Fades to a colour (black by default) over half the duration, swaps the scenes, and fades back.
class CCTransitionFade : public CCTransitionScene {
public:
    static constexpr int kSceneFadeTag = static_cast<int>(0xFADEFADE);
    static CCTransitionFade* create(float duration, CCScene* scene);
    static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& color);
    bool initWithDuration(float duration, CCScene* scene) override;
    virtual bool initWithDuration(float duration, CCScene* scene, const ccColor3B& color);
    void onEnter() override;
    void onExit() override;
    // A fade to black darkens the scenes as they are drawn where the renderer can, instead of
    // covering the screen with the layer (a screen of blended fill each frame of the fade); when
    // wholly black, only the layer is drawn.
    void visit() override;

protected:
    ccColor4B m_tColor{0, 0, 0, 0};
};

}  // namespace engine
