#include "Engine/Render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Engine/Render/GLShaders.h"
#include "Engine/Textures/CCTexture2D.h"

namespace engine {
namespace {

// 16-bit indices address at most 65,536 vertices: 16,383 quads per draw call.
constexpr std::size_t kMaxQuadsPerDraw = 16383;

GLRenderer* g_active = nullptr;
unsigned g_generations = 0;

void Ortho(float* m, float left, float right, float bottom, float top, float nearZ, float farZ) {
    std::memset(m, 0, sizeof(float) * 16);
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (farZ - nearZ);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(farZ + nearZ) / (farZ - nearZ);
    m[15] = 1.0f;
}

// projection x affine model-view, as a column-major 4x4.
void Mvp(const float* p, const CCAffineTransform& t, float* out) {
    const float mv[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += p[k * 4 + row] * mv[col * 4 + k];
            out[col * 4 + row] = s;
        }
}

}  // namespace

GLRenderer::GLRenderer() { Ortho(m_projection, 0, 1, 0, 1, -1024, 1024); }

GLRenderer::~GLRenderer() {
    if (g_active == this) g_active = nullptr;
    if (!m_ready) return;
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteProgram(m_texturedProgram);
    glDeleteProgram(m_uColorProgram);
    glDeleteProgram(m_colorProgram);
}

GLRenderer* GLRenderer::active() { return g_active; }

bool GLRenderer::init(std::string* error) {
    if (m_ready) return true;
    auto build = [&](const char* key) -> unsigned {
        const BuiltinShaderSource* s = FindBuiltinShader(key);
        return s ? CompileGLProgram(s->vertex, s->fragment, error) : 0;
    };
    m_texturedProgram = build(kCCShader_PositionTextureColor);
    m_uColorProgram = build(kCCShader_Position_uColor);
    m_colorProgram = build(kCCShader_PositionColor);
    if (!m_texturedProgram || !m_uColorProgram || !m_colorProgram) return false;
    m_colorMvp = glGetUniformLocation(m_colorProgram, kCCUniformMVPMatrix_s);
    const char* shortcuts = std::getenv("QUILL_RENDER_SHORTCUTS");
    m_shortcuts = !(shortcuts && (std::strcmp(shortcuts, "off") == 0 || std::strcmp(shortcuts, "0") == 0));
    m_texturedMvp = glGetUniformLocation(m_texturedProgram, kCCUniformMVPMatrix_s);
    m_texturedSampler = glGetUniformLocation(m_texturedProgram, kCCUniformSampler_s);
    m_uColorMvp = glGetUniformLocation(m_uColorProgram, kCCUniformMVPMatrix_s);
    m_uColorColor = glGetUniformLocation(m_uColorProgram, "u_color");
    m_uColorPointSize = glGetUniformLocation(m_uColorProgram, "u_pointSize");

    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        // Quads are bl, br, tl, tr: triangles (bl, br, tl) and (tl, br, tr).
        GLushort* i = &indices[q * 6];
        i[0] = base;
        i[1] = GLushort(base + 1);
        i[2] = GLushort(base + 2);
        i[3] = GLushort(base + 2);
        i[4] = GLushort(base + 1);
        i[5] = GLushort(base + 3);
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glGenBuffers(1, &m_vertexBuffer);

    m_ready = true;
    m_generation = ++g_generations;
    g_active = this;
    const uint8_t white[4] = {255, 255, 255, 255};
    m_whiteTexture = createTexture(white, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    m_blendWanted = m_blendOn = true;
    m_blendKnown = false;
    return true;
}

void GLRenderer::setFillShortcuts(bool on) {
    flush();
    m_shortcuts = on;
}

void GLRenderer::setProjection(const CCSize& winSize, const CCRect& viewport) {
    flush();
    Renderer::setProjection(winSize, viewport);
    float w = winSize.width > 0 ? winSize.width : std::max(1.f, viewport.size.width);
    float h = winSize.height > 0 ? winSize.height : std::max(1.f, viewport.size.height);
    Ortho(m_projection, 0, w, 0, h, -1024, 1024);
    if (m_ready && viewport.size.width > 0 && viewport.size.height > 0) {
        glViewport(GLint(viewport.origin.x), GLint(viewport.origin.y), GLsizei(viewport.size.width),
                   GLsizei(viewport.size.height));
    }
}

void GLRenderer::beginFrame(const ccColor4F& clearColor) {
    Renderer::beginFrame(clearColor);
    m_scissors.clear();
    applyScissor();
    clear(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
}

void GLRenderer::endFrame() {
    flush();
    if (!m_scissors.empty()) {
        m_scissors.clear();
        applyScissor();
    }
    closeFrameStats();
}

void GLRenderer::clear(float r, float g, float b, float a) {
    flush();
    if (!m_ready) return;
    // The scissor must not limit the clear.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

namespace {

// With source alpha 1 these blends write the source alone, as no blending does.
bool KeepsOnlyAnOpaqueSource(const ccBlendFunc& blend) {
    return (blend.src == GL_ONE || blend.src == GL_SRC_ALPHA) &&
           (blend.dst == GL_ONE_MINUS_SRC_ALPHA || blend.dst == GL_ZERO);
}

bool OpaqueColours(const ccV3F_C4B_T2F_Quad* quads, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ccV3F_C4B_T2F_Quad& q = quads[i];
        if ((q.bl.colors.a & q.br.colors.a & q.tl.colors.a & q.tr.colors.a) != 255) return false;
    }
    return true;
}

}  // namespace

void GLRenderer::submitQuads(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                             std::size_t count, bool opaqueTexture) {
    if (count == 0 || !m_ready) return;
    if (texture == 0) {
        texture = m_whiteTexture;
        opaqueTexture = true;
    }
    if (!m_pending.empty() && (texture != m_pendingTexture || blend != m_pendingBlend)) flush();
    if (m_pending.empty()) m_pendingOpaque = m_shortcuts && KeepsOnlyAnOpaqueSource(blend);
    if (m_pendingOpaque) m_pendingOpaque = opaqueTexture && OpaqueColours(quads, count);
    m_pendingTexture = texture;
    m_pendingBlend = blend;
    const CCAffineTransform& t = currentMatrix();
    std::size_t start = m_pending.size();
    m_pending.resize(start + count * 4);
    std::memcpy(&m_pending[start], quads, count * sizeof(ccV3F_C4B_T2F_Quad));
    for (std::size_t i = start; i < m_pending.size(); ++i) {
        ccVertex3F& v = m_pending[i].vertices;
        float x = v.x, y = v.y;
        v.x = t.a * x + t.c * y + t.tx;
        v.y = t.b * x + t.d * y + t.ty;
    }
}

void GLRenderer::drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                   const ccBlendFunc& blend) {
    GLuint name = texture ? texture->getName() : 0;
    submitQuads(name, blend, quads, count, texture && texture->isOpaque());
}

bool GLRenderer::fillAsClear(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) {
    if (!m_shortcuts || !m_ready) return false;
    const ccColor4B& c = colors[0];
    for (int i = 0; i < 4; ++i) {
        const ccColor4B& k = colors[i];
        if (k.a != 255 || k.r != c.r || k.g != c.g || k.b != c.b) return false;
    }
    if (m_blendWanted && !KeepsOnlyAnOpaqueSource(blend)) return false;
    if (m_winSize.width <= 0 || m_winSize.height <= 0 || m_viewport.size.width <= 0 || m_viewport.size.height <= 0)
        return false;
    // An axis-aligned rectangle, in frame pixels.
    const CCAffineTransform& t = currentMatrix();
    if (t.b != 0 || t.c != 0) return false;
    const float sx = m_viewport.size.width / m_winSize.width, sy = m_viewport.size.height / m_winSize.height;
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (int i = 0; i < 4; ++i) {
        CCPoint p = CCPointApplyAffineTransform(corners[i], t);
        float x = m_viewport.origin.x + p.x * sx, y = m_viewport.origin.y + p.y * sy;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // bl, br, tl, tr must be the rectangle's own corners, not a twisted quad.
    CCPoint bl = CCPointApplyAffineTransform(corners[0], t), tr = CCPointApplyAffineTransform(corners[3], t);
    CCPoint br = CCPointApplyAffineTransform(corners[1], t), tl = CCPointApplyAffineTransform(corners[2], t);
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) return false;
    // It must reach past every pixel centre of the viewport.
    const float vl = m_viewport.origin.x, vb = m_viewport.origin.y;
    const float vr = vl + m_viewport.size.width, vt = vb + m_viewport.size.height;
    if (left > vl + 0.25f || bottom > vb + 0.25f || right < vr - 0.25f || top < vt - 0.25f) return false;

    flush();
    int x0 = int(vl), y0 = int(vb), x1 = int(vr), y1 = int(vt);
    if (!m_scissors.empty()) {
        const ScissorRect& r = m_scissors.back();
        x0 = std::max(x0, r.x);
        y0 = std::max(y0, r.y);
        x1 = std::min(x1, r.x + r.width);
        y1 = std::min(y1, r.y + r.height);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    if (x1 > x0 && y1 > y0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        applyScissor();
    }
    countClear();
    return true;
}

void GLRenderer::drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) {
    if (fillAsClear(corners, colors, blend)) return;
    ccV3F_C4B_T2F_Quad q;
    ccV3F_C4B_T2F* v[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int i = 0; i < 4; ++i) {
        v[i]->vertices = {corners[i].x, corners[i].y, 0};
        v[i]->colors = colors[i];
        v[i]->texCoords = {0.5f, 0.5f};
    }
    submitQuads(0, blend, &q, 1);
}

void GLRenderer::applyBlendEnabled(bool on) {
    if (on == m_blendOn) return;
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    m_blendOn = on;
}

void GLRenderer::bindTexture(GLuint texture) {
    if (m_textureKnown && texture == m_boundTexture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
    m_textureKnown = true;
    countTextureBind();
}

void GLRenderer::applyBlend(const ccBlendFunc& blend) {
    if (!m_blendKnown || blend != m_boundBlend) {
        glBlendFunc(blend.src, blend.dst);
        m_boundBlend = blend;
        m_blendKnown = true;
    }
}

void GLRenderer::flush() {
    if (m_pending.empty()) return;
    if (!m_ready) {
        m_pending.clear();
        return;
    }
    const bool colourOnly = m_shortcuts && m_pendingTexture == m_whiteTexture;
    if (colourOnly) {
        glUseProgram(m_colorProgram);
        glUniformMatrix4fv(m_colorMvp, 1, GL_FALSE, m_projection);
    } else {
        glUseProgram(m_texturedProgram);
        glUniformMatrix4fv(m_texturedMvp, 1, GL_FALSE, m_projection);
        glUniform1i(m_texturedSampler, 0);
        glActiveTexture(GL_TEXTURE0);
        bindTexture(m_pendingTexture);
    }
    applyBlend(m_pendingBlend);
    applyBlendEnabled(m_blendWanted && !m_pendingOpaque);

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_pending.size() * sizeof(ccV3F_C4B_T2F)), m_pending.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    if (colourOnly) {
        glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    } else {
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    }
    std::size_t quads = m_pending.size() / 4;
    for (std::size_t first = 0; first < quads; first += kMaxQuadsPerDraw) {
        std::size_t n = std::min(kMaxQuadsPerDraw, quads - first);
        const char* base = reinterpret_cast<const char*>(first * 4 * sizeof(ccV3F_C4B_T2F));
        glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, sizeof(ccV3F_C4B_T2F),
                              base + offsetof(ccV3F_C4B_T2F, vertices));
        glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ccV3F_C4B_T2F),
                              base + offsetof(ccV3F_C4B_T2F, colors));
        glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(ccV3F_C4B_T2F),
                              base + offsetof(ccV3F_C4B_T2F, texCoords));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        addDraws(1);
        countDrawCall(unsigned(n * 2));
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_pending.clear();
    m_pendingOpaque = false;
}

void GLRenderer::drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                                float pointSize) {
    flush();
    if (!m_ready || count == 0) return;
    std::vector<GLfloat> xy(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        xy[i * 2] = vertices[i].x;
        xy[i * 2 + 1] = vertices[i].y;
    }
    float mvp[16];
    Mvp(m_projection, currentMatrix(), mvp);
    glUseProgram(m_uColorProgram);
    glUniformMatrix4fv(m_uColorMvp, 1, GL_FALSE, mvp);
    glUniform4f(m_uColorColor, color.r, color.g, color.b, color.a);
    glUniform1f(m_uColorPointSize, pointSize);
    applyBlend(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    applyBlendEnabled(m_blendWanted);
    glDisableVertexAttribArray(kCCVertexAttrib_Color);
    glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, xy.data());
    glDrawArrays(mode, 0, GLsizei(count));
    addDraws(1);
    countDrawCall(mode == GL_TRIANGLE_FAN && count >= 3 ? unsigned(count - 2) : 0u);
}

// Pending quads were submitted under the old rectangle: drawn before it changes.
void GLRenderer::pushScissor(int x, int y, int width, int height) {
    flush();
    Renderer::pushScissor(x, y, width, height);
    applyScissor();
}

void GLRenderer::popScissor() {
    flush();
    Renderer::popScissor();
    applyScissor();
}

void GLRenderer::applyScissor() {
    if (!m_ready) return;
    if (m_scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const ScissorRect& r = m_scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
}

void GLRenderer::setBlendEnabled(bool enabled) {
    flush();
    m_blendWanted = enabled;
    if (!m_ready) return;
    applyBlendEnabled(enabled);
}

GLuint GLRenderer::createTexture(const void* pixels, int width, int height, GLenum format, GLenum type) {
    flush();
    if (!m_ready) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    m_boundTexture = tex;
    m_textureKnown = true;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, type, pixels);
    return tex;
}

void GLRenderer::setTextureFiltering(GLuint texture, bool linear) {
    flush();
    if (!m_ready || !texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_boundTexture = texture;
    m_textureKnown = true;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

void GLRenderer::deleteTexture(GLuint texture) {
    if (!texture || !m_ready) return;
    if (texture == m_pendingTexture) flush();
    glDeleteTextures(1, &texture);
    if (texture == m_boundTexture) m_boundTexture = 0;  // deleting the bound texture binds 0
}

}  // namespace engine
