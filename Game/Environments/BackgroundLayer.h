#pragma once
// The base of the four zone backgrounds: a batch-node layer with parallax layers behind a run.
// Every frame it lays randomly chosen sprites of each layer edge to edge ahead of the camera (up
// to the spawn edge) and removes what has scrolled off the left of the screen; the sprites stay in
// their batch nodes and are moved by the parallax node, which the owner keeps at the camera
// position (a level) or at (0, 0) (the shop's running preview). It also pools particle systems
// by file name for the zones to reuse.
//
// The owner adds the layer, gives it the camera source (and, in a level, the width of the loaded
// segments) and calls Init.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/engine.h"
#include "Game/Assets/BatchNodeLayer.h"

namespace game {

class BackgroundDecor;
class ParallaxNode;
class ParticleSystemQuad;
struct DecorDesc;

// One parallax layer. A sprite of ratio r moves on screen by camera x times (1 - r.x): 0 moves
// with the world, 1 stays on the screen.
struct ParallaxDesc {
    ParallaxDesc(float scaleRatio, const engine::CCPoint& ratio, int zOrder, int parallaxZ, int batchZ,
                 std::vector<std::string> sprites, float y, float maxGap);
    virtual ~ParallaxDesc() = default;

    float scaleRatio;  // share of the parallax node's scale the layer's group takes
    int zOrder;        // z inside the batch node
    int batchZ;        // which batch node of the layer
    engine::CCPoint ratio;
    int parallaxZ;     // z of the layer's group in the parallax node
    std::vector<std::string> sprites;  // frames the base lays at random
    float y;           // bottom of those sprites, design points
    float maxGap;      // random extra space between two of them
    float nextX = 0.f; // layer x of the next sprite; only grows
    std::list<engine::CCNode*> wideNodes;  // placed nodes at least 480 wide, in order (not retained)
    std::list<engine::CCNode*> nodes;      // the narrower ones
};

class BackgroundLayer : public BatchNodeLayer {
public:
    static constexpr int kParallaxZ = 10;
    static constexpr float kSpawnAhead = 650.f;  // design points right of the layer's scroll position

    ~BackgroundLayer() override;

    // --- Set-up by the owner -------------------------------------------------------------------
    // The camera whose x the layers follow; a source that gives null (or none) stands for x 0
    // and keeps everything placed.
    void SetCameraSource(std::function<engine::CCNode*()> source) { m_cameraSource = std::move(source); }
    // The summed width of the loaded level segments; without it nothing waits for them.
    void SetLoadedWidthSource(std::function<float()> source) { m_loadedWidthSource = std::move(source); }
    // Makes the parallax node (child at z 10) and fills the layers added so far.
    virtual void Init();

    // --- Hooks of the zones ----------------------------------------------------------------------
    virtual void OnAdd(engine::CCNode*, int) {}
    virtual void OnRemove(engine::CCNode*) {}
    // Lays the layer's sprites up to the spawn edge, then removes what scrolled out.
    virtual void UpdateLayer(ParallaxDesc* desc);
    virtual void SetClearColor() {}

    // --- Services of the zones -------------------------------------------------------------------
    // Places a node already put into one of the batch nodes and registers it with the parallax
    // node; its tag becomes the camera x at which its right edge leaves the screen.
    void AddParallaxSprite(engine::CCNode* node, const engine::CCPoint& position, ParallaxDesc* desc);
    // One of the kinds, drawn at random, hung from the top of the screen near x of the layer, with
    // the look.
    void HangRandomDecor(const std::vector<BackgroundDecor>& kinds, const DecorDesc& look, float x, ParallaxDesc* desc);
    // Camera x times (1 - ratio.x) + 650 scaled points: how far a layer is filled.
    float GetSpawnEdge(const ParallaxDesc* desc) const;
    void AddLayer(std::unique_ptr<ParallaxDesc> desc);
    // Pools the system (retained) under its file name, in use.
    void AddPooledParticle(ParticleSystemQuad* system);
    // A pooled system of the file not in use (now in use), or null.
    ParticleSystemQuad* GetPooledParticle(const std::string& file);
    // A new system of the file made by `make` and pooled; null when it cannot be made, and then the
    // file is not tried again (its failure was reported once, the effect is left out).
    ParticleSystemQuad* NewPooledParticle(const std::string& file, const std::function<ParticleSystemQuad*()>& make);
    // A sprite of the frame, or null when no loaded sheet has it (reported once per frame name, so
    // a background with missing art still runs without that piece).
    engine::CCSprite* CreateFrameSprite(const std::string& frame);
    // The frame's sprite put into the batch node at (z, batchZ); null as above.
    engine::CCSprite* AddFrameSprite(const std::string& frame, int z, int batchZ);

    // --- Engine ----------------------------------------------------------------------------------
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    ParallaxNode* GetParallaxNode() const { return m_parallaxNode; }
    const std::vector<std::unique_ptr<ParallaxDesc>>& GetLayers() const { return m_layers; }
    // Nodes placed through AddParallaxSprite and not yet removed, over every layer.
    size_t GetPlacedCount() const;
    const std::map<std::string, std::vector<std::pair<ParticleSystemQuad*, bool>>>& GetParticlePool() const {
        return m_particlePool;
    }
    float GetCameraX() const;

protected:
    BackgroundLayer() = default;
    // The two-phase creation of every zone background: null when the layer cannot be initialised.
    template <typename Background>
    static Background* CreateBackground() {
        auto* layer = new Background();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    ParallaxNode* m_parallaxNode = nullptr;  // child
    std::vector<std::unique_ptr<ParallaxDesc>> m_layers;
    std::function<engine::CCNode*()> m_cameraSource;
    std::function<float()> m_loadedWidthSource;
    engine::CCNode* m_camera = nullptr;  // taken from the source every update
    std::map<std::string, std::vector<std::pair<ParticleSystemQuad*, bool>>> m_particlePool;  // one retain each
    float m_poolTimer = 0.f;
    std::set<std::string> m_reportedFrames;
    std::set<std::string> m_missingParticles;
};

}  // namespace game
