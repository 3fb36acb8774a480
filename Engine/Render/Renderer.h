#pragma once
// The seam between the node tree and whatever draws it. Nodes draw through the current renderer
// with vertices in their own space; the renderer applies the current model-view transform (points).
// The GL renderer and the null renderer (tests, benchmarks) both derive from this class.
#include <cstddef>
#include <vector>

#include "Engine/Geometry/CCAffineTransform.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCNode;
class CCTexture2D;

// What one frame cost the GPU side: draw calls issued, triangles in them (points and lines count
// none), texture binds (a bind of the texture already bound is not made, so not counted), and
// opaque colour quads over the whole viewport drawn as a clear instead), and the pixels the draw
// calls filled inside the viewport and scissor, blended and with blending off (square frame pixels;
// only the GL renderer counts them). A screen is the viewport's area.
struct RenderStats {
    unsigned int drawCalls = 0;
    unsigned int triangles = 0;
    unsigned int textureBinds = 0;
    unsigned int clears = 0;
    double blendedPixels = 0;
    double opaquePixels = 0;
    double screenPixels = 0;
    double blendedScreens() const { return screenPixels > 0 ? blendedPixels / screenPixels : 0; }
    double opaqueScreens() const { return screenPixels > 0 ? opaquePixels / screenPixels : 0; }
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer nodes draw through (set by the director; a NullRenderer until then).
    static Renderer* current();
    static void setCurrent(Renderer* renderer);

    // True for renderers that issue no GL calls.
    virtual bool isNull() const { return false; }

    // --- Frame -----------------------------------------------------------------------------
    // Starts a frame: clears colour and depth with `clearColor`, resets the model-view to identity.
    virtual void beginFrame(const ccColor4F& clearColor);
    // Ends the scene: draws what is pending as the frame's end would, so that what is drawn after
    // it (a display over the scene) changes nothing of the scene's drawing or figures.
    virtual void endScene() { flush(); }
    // Ends a frame: draws what is pending and presents.
    virtual void endFrame();
    // Draws anything merged but not yet drawn (state changes call this).
    virtual void flush() {}
    // The design area in points (for the projection) and the viewport in frame pixels.
    virtual void setProjection(const CCSize& winSizePoints, const CCRect& viewportPixels);

    // --- Model-view stack (points; shared by every renderer) -----------------------------------
    void pushMatrix() { m_stack.push_back(m_top); }
    void popMatrix();
    void loadIdentity() { m_top = CCAffineTransformIdentity; }
    // top = t applied first, then the current top.
    void multMatrix(const CCAffineTransform& t) { m_top = CCAffineTransformConcat(t, m_top); }
    void translate(float x, float y) { m_top = CCAffineTransformTranslate(m_top, x, y); }
    void scale(float sx, float sy) { m_top = CCAffineTransformScale(m_top, sx, sy); }
    const CCAffineTransform& currentMatrix() const { return m_top; }
    std::size_t matrixDepth() const { return m_stack.size(); }

    // --- Drawing (vertices in the current model-view space, points) ----------------------------
    // One untextured quad; corners and colours in the order bottom-left, bottom-right, top-left, top-right.
    virtual void drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) = 0;
    // Quads that all use one texture and one blend function.
    virtual void drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                   const ccBlendFunc& blend) = 0;
    // Quads of one place, each drawn over the ones before it with `blend` (textures[i] for
    // quads[i]): what drawTexturedQuads of each in turn draws. A renderer may compose their texels
    // first and fill the place once.
    virtual void drawStackedQuads(CCTexture2D* const* textures, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                  const ccBlendFunc& blend);
    // Debug geometry: GL_POINTS, GL_LINES, GL_LINE_LOOP or GL_TRIANGLE_FAN with one colour.
    virtual void drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                                float pointSize = 1.f) = 0;

    // Scales the red, green and blue of everything drawn from now on by `keep` (0 to 1), clear
    // included, which is what a black layer of opacity 1 - keep drawn over it all would show,
    // without that layer's fill; 1 ends it. False (nothing changed) when this renderer cannot, or
    // when something of the frame was drawn already.
    virtual bool darkenWhatFollows(float keep) { return keep >= 1.f; }

    // --- Scissor (frame pixels; the innermost rectangle applies) --------------------------------
    virtual void pushScissor(int x, int y, int width, int height);
    virtual void popScissor();
    bool isScissorActive() const { return !m_scissors.empty(); }

    // --- Counters ------------------------------------------------------------------------------
    // The draw count the game sees (CC_INCREMENT_GL_DRAWS adds to it); it starts again at each frame.
    unsigned int numberOfDraws() const { return m_draws; }
    void addDraws(unsigned int n) { m_draws += n; }
    void resetNumberOfDraws() { m_draws = 0; }
    // The renderer's own count of what it issued: since the frame began, and for the last whole
    // frame (set by endFrame). The GL calls a caller makes itself are not in it.
    const RenderStats& frameStats() const { return m_frameStats; }
    const RenderStats& lastFrameStats() const { return m_lastFrameStats; }
    // Ends the frame's count now (what was issued so far becomes the last frame's) and starts a new one.
    void closeFrameStats() {
        m_lastFrameStats = m_frameStats;
        m_frameStats = RenderStats{};
    }
    unsigned long long numberOfVisits() const { return m_visits; }
    // When set, every visited (visible) node is appended in visit order.
    void setVisitLog(std::vector<CCNode*>* log) { m_visitLog = log; }
    void noteVisit(CCNode* node) {
        ++m_visits;
        if (m_visitLog) m_visitLog->push_back(node);
    }

protected:
    void countDrawCall(unsigned int triangles) {
        ++m_frameStats.drawCalls;
        m_frameStats.triangles += triangles;
    }
    void countTextureBind() { ++m_frameStats.textureBinds; }
    void countClear() { ++m_frameStats.clears; }
    void countFill(double pixels, bool blended) { (blended ? m_frameStats.blendedPixels : m_frameStats.opaquePixels) += pixels; }

    struct ScissorRect {
        int x, y, width, height;
    };
    std::vector<ScissorRect> m_scissors;
    CCSize m_winSize;
    CCRect m_viewport;

private:
    CCAffineTransform m_top = CCAffineTransformIdentity;
    std::vector<CCAffineTransform> m_stack;
    unsigned int m_draws = 0;
    RenderStats m_frameStats;
    RenderStats m_lastFrameStats;
    unsigned long long m_visits = 0;
    std::vector<CCNode*>* m_visitLog = nullptr;
};

}  // namespace engine
