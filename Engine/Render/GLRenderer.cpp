#include "Engine/Render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "Engine/Render/GLShaders.h"

namespace engine {
namespace {

// 16-bit indices address at most 65,536 vertices: 16,383 quads per draw call.
constexpr size_t kMaxQuadsPerDraw = 16383;

void TransformVertex(const kmMat4& m, QuadVertex& v) {
    float x = v.x, y = v.y, z = v.z;
    v.x = m.mat[0] * x + m.mat[4] * y + m.mat[8] * z + m.mat[12];
    v.y = m.mat[1] * x + m.mat[5] * y + m.mat[9] * z + m.mat[13];
    v.z = m.mat[2] * x + m.mat[6] * y + m.mat[10] * z + m.mat[14];
}

}  // namespace

GLRenderer::GLRenderer() = default;

GLRenderer::~GLRenderer() {
    if (!m_ready) return;
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteProgram(m_texturedProgram);
    glDeleteProgram(m_colorProgram);
    glDeleteProgram(m_uColorProgram);
}

bool GLRenderer::init(std::string* error) {
    if (m_ready) return true;
    auto build = [&](const char* key) -> unsigned {
        const BuiltinShaderSource* s = FindBuiltinShader(key);
        return s ? CompileGLProgram(s->vertex, s->fragment, error) : 0;
    };
    m_texturedProgram = build(kCCShader_PositionTextureColor);
    m_colorProgram = build(kCCShader_PositionColor);
    m_uColorProgram = build(kCCShader_Position_uColor);
    if (!m_texturedProgram || !m_colorProgram || !m_uColorProgram) return false;
    m_texturedMvp = glGetUniformLocation(m_texturedProgram, kCCUniformMVPMatrix_s);
    m_texturedSampler = glGetUniformLocation(m_texturedProgram, kCCUniformSampler_s);
    m_uColorMvp = glGetUniformLocation(m_uColorProgram, kCCUniformMVPMatrix_s);
    m_uColorColor = glGetUniformLocation(m_uColorProgram, "u_color");
    m_uColorPointSize = glGetUniformLocation(m_uColorProgram, "u_pointSize");

    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        GLushort base = static_cast<GLushort>(q * 4);
        // tl, bl, tr / tr, bl, br
        indices[q * 6 + 0] = base + 0;
        indices[q * 6 + 1] = base + 1;
        indices[q * 6 + 2] = base + 2;
        indices[q * 6 + 3] = base + 2;
        indices[q * 6 + 4] = base + 1;
        indices[q * 6 + 5] = base + 3;
    }
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glGenBuffers(1, &m_vertexBuffer);

    const uint8_t white[4] = {255, 255, 255, 255};
    m_whiteTexture = createTexture(white, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_ready = true;
    m_stateValid = false;
    return true;
}

void GLRenderer::setViewport(int x, int y, int width, int height) {
    flush();
    glViewport(x, y, width, height);
}

void GLRenderer::clear(float r, float g, float b, float a) {
    flush();
    // The scissor must not limit the clear.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

void GLRenderer::submitQuads(GLuint texture, GLBlend blend, const Quad* quads, size_t count,
                             const kmMat4& modelView) {
    if (count == 0) return;
    if (texture == 0) texture = m_whiteTexture;
    if (!m_pending.empty() && (texture != m_pendingTexture || !(blend == m_pendingBlend))) flush();
    m_pendingTexture = texture;
    m_pendingBlend = blend;
    size_t start = m_pending.size();
    m_pending.resize(start + count * 4);
    std::memcpy(&m_pending[start], quads, count * sizeof(Quad));
    for (size_t i = start; i < m_pending.size(); ++i) TransformVertex(modelView, m_pending[i]);
}

void GLRenderer::applyBlend(GLBlend blend) {
    if (!m_stateValid || !(blend == m_boundBlend)) {
        glBlendFunc(blend.src, blend.dst);
        m_boundBlend = blend;
    }
}

void GLRenderer::flush() {
    if (m_pending.empty() || !m_ready) {
        m_pending.clear();
        return;
    }
    if (!m_stateValid || m_boundProgram != m_texturedProgram) {
        glUseProgram(m_texturedProgram);
        m_boundProgram = m_texturedProgram;
    }
    glUniformMatrix4fv(m_texturedMvp, 1, GL_FALSE, kmGLCurrentProjection().mat);
    glUniform1i(m_texturedSampler, 0);
    glActiveTexture(GL_TEXTURE0);
    if (!m_stateValid || m_boundTexture != m_pendingTexture) {
        glBindTexture(GL_TEXTURE_2D, m_pendingTexture);
        m_boundTexture = m_pendingTexture;
    }
    applyBlend(m_pendingBlend);
    m_stateValid = true;

    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_pending.size() * sizeof(QuadVertex)), m_pending.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    size_t quads = m_pending.size() / 4;
    for (size_t first = 0; first < quads; first += kMaxQuadsPerDraw) {
        size_t n = std::min(kMaxQuadsPerDraw, quads - first);
        const char* base = reinterpret_cast<const char*>(first * 4 * sizeof(QuadVertex));
        glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              base + offsetof(QuadVertex, x));
        glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                              base + offsetof(QuadVertex, r));
        glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                              base + offsetof(QuadVertex, u));
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++m_drawCalls;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_pending.clear();
}

void GLRenderer::drawPrimitive(GLenum mode, const float* xy, int count, const float rgba[4], float pointSize,
                               const kmMat4& modelView) {
    flush();
    if (!m_ready || count <= 0) return;
    kmMat4 mvp;
    kmMat4Multiply(&mvp, &kmGLCurrentProjection(), &modelView);
    glUseProgram(m_uColorProgram);
    m_boundProgram = m_uColorProgram;
    glUniformMatrix4fv(m_uColorMvp, 1, GL_FALSE, mvp.mat);
    glUniform4f(m_uColorColor, rgba[0], rgba[1], rgba[2], rgba[3]);
    glUniform1f(m_uColorPointSize, pointSize);
    applyBlend(GLBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    glDisableVertexAttribArray(kCCVertexAttrib_Color);
    glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, xy);
    glDrawArrays(mode, 0, count);
    ++m_drawCalls;
}

void GLRenderer::setScissorEnabled(bool enabled) {
    flush();
    if (enabled) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GLRenderer::setScissorRect(int x, int y, int width, int height) {
    flush();
    glScissor(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void GLRenderer::setBlendEnabled(bool enabled) {
    flush();
    if (enabled) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

GLuint GLRenderer::createTexture(const void* pixels, int width, int height, GLenum format, GLenum type) {
    flush();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, type, pixels);
    m_boundTexture = tex;
    return tex;
}

void GLRenderer::setTextureFiltering(GLuint texture, bool linear) {
    flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    m_boundTexture = texture;
}

void GLRenderer::deleteTexture(GLuint texture) {
    if (!texture) return;
    if (texture == m_pendingTexture) flush();
    glDeleteTextures(1, &texture);
    if (m_boundTexture == texture) m_boundTexture = 0;
}

void GLRenderer::invalidateState() {
    flush();
    m_stateValid = false;
}

unsigned GLRenderer::programForKey(const std::string& key) const {
    if (key == kCCShader_PositionTextureColor) return m_texturedProgram;
    if (key == kCCShader_PositionColor) return m_colorProgram;
    if (key == kCCShader_Position_uColor) return m_uColorProgram;
    return 0;
}

}  // namespace engine
