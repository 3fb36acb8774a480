#include "Engine/Render/StackTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <utility>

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

TexelWalk StackTexture::Walk(const StackLayer& layer, int columns, int rows) {
    const Texel a = At(layer.quad.bl.texCoords, layer), b = At(layer.quad.br.texCoords, layer);
    const Texel c = At(layer.quad.tl.texCoords, layer);
    // The corners are texel centres, columns - 1 and rows - 1 texels apart.
    TexelWalk w;
    w.x0 = int(std::floor(a.x));
    w.y0 = int(std::floor(a.y));
    w.alongX = int(std::lround((b.x - a.x) / float(columns - 1)));
    w.alongY = int(std::lround((b.y - a.y) / float(columns - 1)));
    w.upX = int(std::lround((c.x - a.x) / float(rows - 1)));
    w.upY = int(std::lround((c.y - a.y) / float(rows - 1)));
    return w;
}

void StackTexture::Compose(const StackLayer* layers, const Texels* const* texels, std::size_t count, int columns,
                           int rows, const TexelRect& rect, bool bgra, std::vector<uint8_t>& out) {
    const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    out.assign(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)) * 4, 0);
    if (w <= 0 || h <= 0) return;
    // In whole numbers, so that every build composes the same bytes: a layer's texel times its
    // colour is in 255ths of 255ths, and so is what lies under it.
    constexpr int64_t kOne = 255 * 255;
    TexelWalk walks[kMostLayers];
    const std::size_t n = std::min(count, kMostLayers);
    for (std::size_t i = 0; i < n; ++i) walks[i] = Walk(layers[i], columns, rows);
    for (int y = rect.y0; y < rect.y1; ++y)
        for (int x = rect.x0; x < rect.x1; ++x) {
            int64_t acc[4] = {0, 0, 0, 0};
            for (std::size_t i = 0; i < n; ++i) {
                const TexelWalk& k = walks[i];
                const Texels& t = *texels[i];
                const int tx = k.x0 + x * k.alongX + y * k.upX - t.rect.x0;
                const int ty = k.y0 + x * k.alongY + y * k.upY - t.rect.y0;
                const uint8_t* p = &t.rgba[(std::size_t(ty) * std::size_t(t.rect.x1 - t.rect.x0) + std::size_t(tx)) * 4];
                const ccColor4B& c = layers[i].quad.bl.colors;
                const int64_t l[4] = {int64_t(c.r) * p[0], int64_t(c.g) * p[1], int64_t(c.b) * p[2], int64_t(c.a) * p[3]};
                for (int ch = 0; ch < 4; ++ch) acc[ch] = l[ch] + ((kOne - l[3]) * acc[ch] + kOne / 2) / kOne;
            }
            uint8_t* o = &out[(std::size_t(y - rect.y0) * std::size_t(w) + std::size_t(x - rect.x0)) * 4];
            for (int ch = 0; ch < 4; ++ch) o[ch] = uint8_t(std::min<int64_t>(255, (acc[ch] + 127) / 255));
            if (bgra) std::swap(o[0], o[2]);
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
    if (m_texture) glDeleteTextures(1, &m_texture);
    m_texture = 0;
}

GLuint StackTexture::MakeTexture(int width, int height, bool bgra, const void* pixels) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (pixels) glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // rows of four-byte texels
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        texture = 0;
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return texture;
}

bool StackTexture::create(int columns, int rows, bool bgra) {
    release();
    m_columns = columns;
    m_rows = rows;
    m_bgra = bgra;
    m_texture = MakeTexture(columns, rows, bgra, nullptr);
    const bool made = m_texture != 0;
    m_layers.clear();
    m_composed = TexelRect{};
    m_serial = 0;
    m_kept = Texels{};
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
    m_kept.rect = TexelRect{};
    m_kept.rgba.clear();
    // Apart from coverage serials, which count up from 1.
    static uint64_t composings = 0;
    m_serial = (uint64_t(1) << 63) | ++composings;
}

}  // namespace engine
