#pragma once
// A renderer that draws nothing. It counts draw calls (one per call: it merges nothing) and visits
// and, when asked, records every primitive (vertices after the model-view, in points) so tests can
// check what would be drawn.
#include <vector>

#include "Engine/Render/Renderer.h"

namespace engine {

struct RenderedPrimitive {
    enum Kind { ColorQuad, TexturedQuads, Primitives };
    Kind kind;
    GLenum mode;                    // GL_TRIANGLE_FAN for quads
    std::vector<CCPoint> vertices;  // world points (4 per quad)
    ccColor4F color;                // the first vertex's colour for quads
    CCTexture2D* texture = nullptr;
    ccBlendFunc blend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    bool scissored = false;
};

class NullRenderer : public Renderer {
public:
    bool isNull() const override { return true; }

    void beginFrame(const ccColor4F& clearColor) override;
    void drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) override;
    void drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                           const ccBlendFunc& blend) override;
    void drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                        float pointSize) override;

    // Primitive log (off by default so long runs keep no memory).
    void setRecording(bool on) { m_recording = on; }
    const std::vector<RenderedPrimitive>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    const ccColor4F& lastClearColor() const { return m_clearColor; }
    unsigned long long framesBegun() const { return m_frames; }

private:
    CCPoint toWorld(const CCPoint& p) const { return CCPointApplyAffineTransform(p, currentMatrix()); }
    bool m_recording = false;
    std::vector<RenderedPrimitive> m_log;
    ccColor4F m_clearColor{0, 0, 0, 1};
    unsigned long long m_frames = 0;
    CCTexture2D* m_boundTexture = nullptr;  // only compared, never used
};

}  // namespace engine
