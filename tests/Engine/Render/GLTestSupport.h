#pragma once
// One offscreen GL context and GL renderer for a whole test program (the GL driver stays loaded,
// so leak reports can name it). Frame 256 x 256 pixels, one point per pixel.
#include <GLES2/gl2.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/GLContext.h"
#include "Engine/Render/GLRenderer.h"

namespace gltest {

constexpr int kSize = 256;

struct GL {
    engine::GLContext* context = nullptr;
    engine::GLRenderer* renderer = nullptr;
    std::string error;
};

inline GL& Shared() {
    static GL* gl = [] {
        auto* g = new GL();
        engine::GLContextOptions opts;
        opts.width = kSize;
        opts.height = kSize;
        opts.headless = true;
        g->context = engine::GLContext::Create(opts, &g->error).release();
        if (g->context) {
            g->renderer = new engine::GLRenderer();
            if (!g->renderer->init(&g->error)) g->renderer = nullptr;
        }
        return g;
    }();
    return *gl;
}

// Reads the frame and returns RGBA at (x, y), GL orientation (y up).
inline std::array<int, 4> Pixel(const std::vector<uint8_t>& rgba, int x, int y) {
    const uint8_t* p = &rgba[(size_t(y) * kSize + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Draws the texture `name` premultiplied over the whole frame, on black, and reads the frame back.
inline std::vector<uint8_t> DrawOverTheFrame(GLuint name) {
    engine::GLRenderer* gl = Shared().renderer;
    gl->beginFrame(engine::ccColor4F{0, 0, 0, 1});
    const engine::ccColor4B white{255, 255, 255, 255};
    const float s = kSize;
    engine::ccV3F_C4B_T2F_Quad q;
    q.bl = {{0, 0, 0}, white, {0, 1}};
    q.br = {{s, 0, 0}, white, {1, 1}};
    q.tl = {{0, s, 0}, white, {0, 0}};
    q.tr = {{s, s, 0}, white, {1, 0}};
    gl->submitQuads(name, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, &q, 1);
    gl->flush();
    std::vector<uint8_t> rgba;
    Shared().context->readPixels(rgba);
    return rgba;
}

}  // namespace gltest
