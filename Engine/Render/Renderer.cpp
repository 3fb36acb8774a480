/*
 * Keeps the state that renderers share: the current renderer, the model-view stack, the scissor
 * stack and the frame's counters. A frame runs from beginFrame, which resets the matrices and
 * counters, to endFrame, which draws what is pending and closes the count.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Base/CCMacros.h"
#include "Engine/Render/NullRenderer.h"

namespace engine {

namespace {
Renderer* g_current = nullptr;
Renderer* defaultRenderer() {
    static Renderer* renderer = new NullRenderer();  // kept for the whole run
    return renderer;
}
}

Renderer::Renderer() { m_stack.reserve(64); }

Renderer::~Renderer() {
    // Avoids a dangling pointer: the next current() falls back to the default renderer.
    if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::current() {
    if (!g_current) g_current = defaultRenderer();
    return g_current;
}

void Renderer::setCurrent(Renderer* renderer) { g_current = renderer; }

void Renderer::beginFrame(const ccColor4F&) {
    m_stack.clear();
    m_top = CCAffineTransformIdentity;
    m_draws = 0;
    m_frameStats = RenderStats{};
    // Taken from the viewport set before the frame; a later setProjection shows here only at the
    // next beginFrame.
    m_frameStats.screenPixels = double(m_viewport.size.width) * double(m_viewport.size.height);
}

void Renderer::endFrame() {
    // Flushed first, so that pending draws count in this frame.
    flush();
    closeFrameStats();
}

void Renderer::setProjection(const CCSize& winSizePoints, const CCRect& viewportPixels) {
    m_winSize = winSizePoints;
    m_viewport = viewportPixels;
}

void Renderer::drawStackedQuads(CCTexture2D* const* textures, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                const ccBlendFunc& blend) {
    for (std::size_t i = 0; i < count; ++i) drawTexturedQuads(textures[i], &quads[i], 1, blend);
}

void Renderer::popMatrix() {
    CCAssert(!m_stack.empty(), "popMatrix without a matching pushMatrix");
    if (m_stack.empty()) return;
    m_top = m_stack.back();
    m_stack.pop_back();
}

void Renderer::pushScissor(int x, int y, int width, int height) {
    // Merged quads belong to the old rectangle, so they must be drawn before it changes.
    flush();
    m_scissors.push_back(ScissorRect{x, y, width, height});
}

void Renderer::popScissor() {
    flush();
    if (!m_scissors.empty()) m_scissors.pop_back();
}

}  // namespace engine
