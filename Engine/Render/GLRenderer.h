#pragma once
// The OpenGL ES 2 drawing back end. Textured quads are transformed to world points on the CPU and
// collected into one pending batch; the batch is drawn (one draw call) when the texture, the blend
// function or any GL state changes, or when a caller asks for a flush. CCSpriteBatchNode,
// CCLabelBMFont and particle systems submit all their quads before flushing, plain sprites flush
// after each quad, as on the phone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include "Engine/Render/MatrixStack.h"

namespace engine {

// One vertex of a textured, coloured quad (positions in points, colours premultiplied or not
// as the texture is, texture coordinates 0..1).
struct QuadVertex {
    GLfloat x, y, z;
    GLubyte r, g, b, a;
    GLfloat u, v;
};

// Vertex order of a quad: top-left, bottom-left, top-right, bottom-right.
struct Quad {
    QuadVertex tl, bl, tr, br;
};

struct GLBlend {
    GLenum src;
    GLenum dst;
    bool operator==(const GLBlend& o) const { return src == o.src && dst == o.dst; }
};

class GLRenderer {
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Compiles the built-in shaders and creates buffers. Needs a current GL context.
    bool init(std::string* error = nullptr);
    bool isReady() const { return m_ready; }

    void setViewport(int x, int y, int width, int height);
    // Clears colour and depth with the given colour (0..1).
    void clear(float r, float g, float b, float a);

    // Adds quads given in the space of `modelView` to the pending batch. texture 0 = untextured.
    void submitQuads(GLuint texture, GLBlend blend, const Quad* quads, size_t count, const kmMat4& modelView);
    // Draws the pending batch (one draw call per 16,383 quads) and empties it.
    void flush();

    // Untextured primitives with one colour, with the given model-view (points). Modes GL_POINTS,
    // GL_LINES, GL_LINE_LOOP, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN.
    void drawPrimitive(GLenum mode, const float* xy, int count, const float rgba[4], float pointSize,
                       const kmMat4& modelView);

    void setScissorEnabled(bool enabled);
    void setScissorRect(int x, int y, int width, int height);  // pixels
    void setBlendEnabled(bool enabled);

    // Textures. `format`/`type` are GL upload enums (GL_RGBA + GL_UNSIGNED_BYTE, GL_RGB + ...,
    // GL_RGBA + GL_UNSIGNED_SHORT_4_4_4_4 ...). Rows top first.
    GLuint createTexture(const void* pixels, int width, int height, GLenum format, GLenum type);
    void setTextureFiltering(GLuint texture, bool linear);
    void deleteTexture(GLuint texture);

    // Draw calls made by this renderer since the last reset.
    unsigned drawCalls() const { return m_drawCalls; }
    void resetDrawCalls() { m_drawCalls = 0; }
    size_t pendingQuads() const { return m_pending.size() / 4; }

    // The program the next flush must bind again (someone else used GL directly).
    void invalidateState();

    unsigned programForKey(const std::string& key) const;

private:
    void ensureTextured();
    void applyBlend(GLBlend blend);

    bool m_ready = false;
    unsigned m_texturedProgram = 0;
    unsigned m_colorProgram = 0;
    unsigned m_uColorProgram = 0;
    int m_texturedMvp = -1;
    int m_texturedSampler = -1;
    int m_uColorMvp = -1;
    int m_uColorColor = -1;
    int m_uColorPointSize = -1;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_whiteTexture = 0;

    std::vector<QuadVertex> m_pending;
    GLuint m_pendingTexture = 0;
    GLBlend m_pendingBlend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    unsigned m_boundProgram = 0;
    GLuint m_boundTexture = 0;
    GLBlend m_boundBlend{0, 0};
    bool m_stateValid = false;
    unsigned m_drawCalls = 0;
};

}  // namespace engine
