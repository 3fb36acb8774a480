#pragma once
// The OpenGL ES 2 renderer. Textured quads are transformed to world points on the CPU and kept in
// one pending batch, drawn with one draw call when the texture, the blend function or any GL
// state changes, or when someone flushes. Batch nodes, labels and particle systems submit all
// their quads at once; a plain sprite flushes after its quad, so it costs one draw call as on the
// phone.
//
// A software rasteriser spends most of a frame filling pixels, so three shortcuts that leave every
// pixel as it would be: an opaque colour quad that covers the whole viewport is a clear; a batch
// whose quads are all opaque (opaque colours, opaque texture, a blend that then keeps only the
// source) draws without blending; colour quads draw with the untextured colour program instead of
// sampling a white texture. QUILL_RENDER_SHORTCUTS=off in the environment turns them off.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;

    // Compiles the built-in shaders and creates buffers. Needs a current GL context.
    bool init(std::string* error = nullptr);
    bool isReady() const { return m_ready; }

    // The GL renderer that owns GL objects now (null when none is alive), and a number that
    // changes with each renderer, so textures of a renderer that is gone are never deleted twice.
    static GLRenderer* active();
    unsigned generation() const { return m_generation; }

    // --- Renderer ---
    void beginFrame(const ccColor4F& clearColor) override;
    void endFrame() override;
    void flush() override;
    void setProjection(const CCSize& winSizePoints, const CCRect& viewportPixels) override;
    void drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) override;
    void drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                           const ccBlendFunc& blend) override;
    void drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                        float pointSize = 1.f) override;
    void pushScissor(int x, int y, int width, int height) override;
    void popScissor() override;

    // --- Lower level (tests, the GL facade) ---
    // Adds quads (in the current model-view space) with a GL texture name; 0 = untextured.
    // `opaqueTexture`: every texel has alpha 1 (see CCTexture2D::isOpaque).
    void submitQuads(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                     bool opaqueTexture = false);
    void clear(float r, float g, float b, float a);
    void setBlendEnabled(bool enabled);
    // `format`/`type` are GL upload enums; rows top first.
    GLuint createTexture(const void* pixels, int width, int height, GLenum format, GLenum type);
    void setTextureFiltering(GLuint texture, bool linear);
    void deleteTexture(GLuint texture);
    std::size_t pendingQuads() const { return m_pending.size() / 4; }
    // The fill shortcuts (on unless the environment turned them off at init).
    void setFillShortcuts(bool on);
    bool fillShortcuts() const { return m_shortcuts; }
    // The projection matrix (column-major 4x4) in use.
    const float* projection() const { return m_projection; }

private:
    void applyScissor();
    void applyBlend(const ccBlendFunc& blend);
    // Binds `texture` to unit 0 unless it is bound already.
    void bindTexture(GLuint texture);
    // GL_BLEND as asked, unless already so.
    void applyBlendEnabled(bool on);
    // Clears the viewport (within the scissor) to `colour` when the quad is opaque and covers it.
    bool fillAsClear(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend);

    bool m_ready = false;
    unsigned m_generation = 0;
    unsigned m_texturedProgram = 0;
    unsigned m_uColorProgram = 0;
    unsigned m_colorProgram = 0;  // per-vertex colour, no texture
    int m_colorMvp = -1;
    int m_texturedMvp = -1;
    int m_texturedSampler = -1;
    int m_uColorMvp = -1;
    int m_uColorColor = -1;
    int m_uColorPointSize = -1;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_whiteTexture = 0;
    float m_projection[16];

    std::vector<ccV3F_C4B_T2F> m_pending;
    GLuint m_pendingTexture = 0;
    ccBlendFunc m_pendingBlend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    ccBlendFunc m_boundBlend{0, 0};
    bool m_blendKnown = false;
    GLuint m_boundTexture = 0;
    bool m_textureKnown = false;
    bool m_pendingOpaque = false;  // every pending quad covers what is under it
    bool m_blendWanted = true;     // GL_BLEND as the game last set it
    bool m_blendOn = true;         // GL_BLEND as it is
    bool m_shortcuts = true;
};

}  // namespace engine
