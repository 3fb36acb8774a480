#pragma once
// The physics debug drawing over the level: its layer, made once at load and kept through the
// level's own layers being set up again, placed over the background or over everything by mode.
#include "Engine/engine.h"

namespace game {

class DebugLayer;

class LevelDebugDrawing {
public:
    static constexpr int kOverBackgroundZ = 1;
    static constexpr int kOverEverythingZ = 100;

    // `scene` is the level the layer is added to; it outlives this.
    LevelDebugDrawing(engine::CCNode& scene, int mode) : m_scene(scene), m_mode(mode) {}
    ~LevelDebugDrawing();
    LevelDebugDrawing(const LevelDebugDrawing&) = delete;
    LevelDebugDrawing& operator=(const LevelDebugDrawing&) = delete;

    // Makes the layer if there is none yet and places it.
    void SetUp();
    // 0 hidden, 1 over the background, 2 over everything.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    DebugLayer* GetLayer() const { return m_layer; }
    // The layer moves with the game layer (camera at `camera`).
    void Follow(const engine::CCPoint& camera);
    // The layer leaves the level and goes.
    void Remove();

private:
    void Place();

    engine::CCNode& m_scene;
    int m_mode = 0;
    DebugLayer* m_layer = nullptr;  // retained
};

}  // namespace game
