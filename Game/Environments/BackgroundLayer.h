#pragma once
// The zone's scenery behind the run. The level gives it itself as the camera's container and
// calls Build, which makes the parallax node (at z 10) that the level moves with the camera every
// step; the zones' backgrounds add their scenery to it.
#include "Game/Assets/BatchNodeLayer.h"

namespace game {

class ICameraContainer;

class BackgroundLayer : public BatchNodeLayer {
public:
    static constexpr int kParallaxZ = 10;

    // Autoreleased, or null when the layer cannot be initialised. The sky is the colour that fills
    // the screen behind the scenery.
    static BackgroundLayer* create();
    static BackgroundLayer* create(const engine::ccColor3B& sky);

    virtual void Build();

    void SetCameraContainer(ICameraContainer* container) { m_cameraContainer = container; }
    ICameraContainer* GetCameraContainer() const { return m_cameraContainer; }
    // Null before Build.
    engine::CCNode* GetParallaxNode() const { return m_parallax; }

    engine::CCLayerColor* GetSky() const { return m_sky; }

protected:
    ICameraContainer* m_cameraContainer = nullptr;
    engine::CCLayerColor* m_sky = nullptr;  // child, behind everything
    engine::CCNode* m_parallax = nullptr;  // child
};

}  // namespace game
