#pragma once
// An engine layer that draws the physics world's fixtures and joints over the level.
#include <cstdint>
#include <memory>

#include "Engine/engine.h"
#include "Game/Physics/GLESDebugDraw.h"

namespace game {

class DebugLayer : public engine::CCLayer {
public:
    // Autoreleased, or null when the layer cannot be initialised.
    static DebugLayer* create();
    ~DebugLayer() override;

    // Attaches a new debug draw (shapes and joints) to the world.
    bool init() override;
    // The layer's own drawing, then the world's debug data.
    void draw() override;

    GLESDebugDraw* GetDebugDraw() const { return m_debugDraw.get(); }

private:
    void Attach();

    std::unique_ptr<GLESDebugDraw> m_debugDraw;
    uint32_t m_attachedGeneration = 0;  // the world the draw is attached to
};

}  // namespace game
