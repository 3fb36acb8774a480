#include "Engine/Render/StackTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Texel coordinates are floats of texture coordinates times the texture's size: off a whole or a
// half texel by at most this.
constexpr float kSlack = 1.f / 64;

struct Texel {
    float x, y;
};

Texel At(const ccTex2F& t, const StackLayer& layer) { return Texel{t.u * float(layer.width), t.v * float(layer.height)}; }

bool Near(float a, float b) { return std::fabs(a - b) <= kSlack; }

// A whole number of texels, at least one: that number, else 0.
int Whole(float length) {
    const float n = std::round(length);
    return n >= 1.f && Near(length, n) ? int(n) : 0;
}

bool AtACentre(float x) { return Near(x - std::floor(x), 0.5f); }

// The layer's texel spans along the quad's bottom (bl to br) and left (bl to tl) edges; false when
// they are not along the texture's rows and columns, the quad is no rectangle of texels, or its
// corners are not at texel centres.
bool Spans(const StackLayer& layer, int& along, int& up) {
    if (layer.width <= 0 || layer.height <= 0) return false;
    const Texel a = At(layer.quad.bl.texCoords, layer), b = At(layer.quad.br.texCoords, layer);
    const Texel c = At(layer.quad.tl.texCoords, layer), d = At(layer.quad.tr.texCoords, layer);
    if (!Near(d.x, b.x + c.x - a.x) || !Near(d.y, b.y + c.y - a.y)) return false;
    if (!AtACentre(a.x) || !AtACentre(a.y)) return false;
    const float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
    if (Near(ey, 0.f) && Near(fx, 0.f)) {
        along = Whole(std::fabs(ex));
        up = Whole(std::fabs(fy));
    } else if (Near(ex, 0.f) && Near(fy, 0.f)) {  // turned in its sheet
        along = Whole(std::fabs(ey));
        up = Whole(std::fabs(fx));
    } else {
        return false;
    }
    return along > 0 && up > 0;
}

}  // namespace

bool StackTexture::Fit(const StackLayer* layers, std::size_t count, int& columns, int& rows) {
    if (count == 0) return false;
    int along = 0, up = 0;
    for (std::size_t i = 0; i < count; ++i) {
        int a = 0, u = 0;
        if (!Spans(layers[i], a, u)) return false;
        if (i > 0 && (a != along || u != up)) return false;
        along = a;
        up = u;
    }
    // A span of n texels from centre to centre holds n + 1 of them.
    if (along + 1 > kMostTexels || up + 1 > kMostTexels) return false;
    columns = along + 1;
    rows = up + 1;
    return true;
}

void StackTexture::CornerCoords(const StackLayer& layer, int columns, int rows, ccTex2F out[4]) {
    const Texel a = At(layer.quad.bl.texCoords, layer), b = At(layer.quad.br.texCoords, layer);
    const Texel c = At(layer.quad.tl.texCoords, layer);
    // The composed texture's edge lies half a composed texel outside its first and last centres.
    const float p0 = -0.5f / float(columns - 1), p1 = 1.f - p0;
    const float q0 = -0.5f / float(rows - 1), q1 = 1.f - q0;
    const float ps[4] = {p0, p1, p0, p1}, qs[4] = {q0, q0, q1, q1};
    for (int k = 0; k < 4; ++k) {
        const float x = a.x + ps[k] * (b.x - a.x) + qs[k] * (c.x - a.x);
        const float y = a.y + ps[k] * (b.y - a.y) + qs[k] * (c.y - a.y);
        out[k] = ccTex2F{x / float(layer.width), y / float(layer.height)};
    }
}

void StackTexture::DrawCoords(int columns, int rows, ccTex2F out[4]) {
    const float s0 = 0.5f / float(columns), s1 = 1.f - s0, t0 = 0.5f / float(rows), t1 = 1.f - t0;
    out[0] = {s0, t0};
    out[1] = {s1, t0};
    out[2] = {s0, t1};
    out[3] = {s1, t1};
}

TexelRect StackTexture::Shown(int columns, int rows, const float x[4], const float y[4], const PixelRect& clip) {
    const TexelRect all{0, 0, columns, rows};
    PixelRect box{std::min({x[0], x[1], x[2], x[3]}), std::min({y[0], y[1], y[2], y[3]}),
                  std::max({x[0], x[1], x[2], x[3]}), std::max({y[0], y[1], y[2], y[3]})};
    box = PixelRect{std::max(box.left, clip.left), std::max(box.bottom, clip.bottom), std::min(box.right, clip.right),
                    std::min(box.top, clip.top)};
    if (box.empty()) return TexelRect{};
    // (p, q) of a point: its place along bl to br and bl to tl, 0 to 1 over the place.
    const double ex = double(x[1]) - x[0], ey = double(y[1]) - y[0], fx = double(x[2]) - x[0], fy = double(y[2]) - y[0];
    const double det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-9) return all;
    double p0 = 1, p1 = 0, q0 = 1, q1 = 0;
    for (const float cx : {box.left, box.right})
        for (const float cy : {box.bottom, box.top}) {
            const double dx = double(cx) - x[0], dy = double(cy) - y[0];
            const double p = (dx * fy - dy * fx) / det, q = (ex * dy - ey * dx) / det;
            p0 = std::min(p0, p);
            p1 = std::max(p1, p);
            q0 = std::min(q0, q);
            q1 = std::max(q1, q);
        }
    // Texel centres run from 0 at p = 0 to columns - 1 at p = 1; a sample reads the texels either
    // side of it.
    auto span = [](double lo, double hi, int n, int& first, int& end) {
        lo = std::clamp(lo, 0.0, 1.0) * double(n - 1);
        hi = std::clamp(hi, 0.0, 1.0) * double(n - 1);
        first = std::max(0, int(std::floor(lo)) - 1);
        end = std::min(n, int(std::ceil(hi)) + 2);
    };
    TexelRect shown;
    span(p0, p1, columns, shown.x0, shown.x1);
    span(q0, q1, rows, shown.y0, shown.y1);
    return shown;
}

StackTexture::~StackTexture() { release(); }

void StackTexture::release() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    m_framebuffer = m_texture = 0;
}

bool StackTexture::create(int columns, int rows, bool bgra) {
    release();
    m_columns = columns;
    m_rows = rows;
    GLint framebuffer = 0, texture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    while (glGetError() != GL_NO_ERROR) {
    }
    bool made = false;
    for (int attempt = bgra ? 0 : 1; attempt < 2 && !made; ++attempt) {
        release();
        const GLenum format = attempt == 0 ? GL_BGRA_EXT : GL_RGBA;
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), columns, rows, 0, format, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
        made = glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!made) release();
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    m_layers.clear();
    m_composed = TexelRect{};
    return made;
}

bool StackTexture::holds(const StackLayer* layers, std::size_t count) const {
    if (count != m_layers.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const StackLayer& a = layers[i];
        const StackLayer& b = m_layers[i];
        // Without a serial the pixels behind a texture name are not known to be the same.
        if (a.texture != b.texture || a.serial != b.serial || a.serial == 0) return false;
        const ccV3F_C4B_T2F* p = &a.quad.bl;
        const ccV3F_C4B_T2F* q = &b.quad.bl;
        for (int k = 0; k < 4; ++k)
            if (p[k].texCoords.u != q[k].texCoords.u || p[k].texCoords.v != q[k].texCoords.v) return false;
    }
    return true;
}

bool StackTexture::current(const StackLayer* layers, std::size_t count, const TexelRect& shown) const {
    if (!holds(layers, count)) return false;
    if (shown.x0 < m_composed.x0 || shown.y0 < m_composed.y0 || shown.x1 > m_composed.x1 || shown.y1 > m_composed.y1)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const ccV3F_C4B_T2F* p = &layers[i].quad.bl;
        const ccV3F_C4B_T2F* q = &m_layers[i].quad.bl;
        for (int k = 0; k < 4; ++k)
            if (!(p[k].colors == q[k].colors)) return false;
    }
    return true;
}

void StackTexture::remember(const StackLayer* layers, std::size_t count, const TexelRect& composed) {
    m_layers.assign(layers, layers + count);
    m_composed = composed;
}

}  // namespace engine
