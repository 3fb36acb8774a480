/*
 * Counts what each draw call would cost, then, only while recording, appends one log entry with
 * the vertices put through the current model-view. Counting comes before the recording check, so
 * the figures are the same with the log on or off. The log runs on across frames until it is
 * cleared.
 */
#include "Engine/Render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame(const ccColor4F& clearColor) {
    // The base call resets the matrix stack and the frame's counters, so it comes before any draw
    // is counted.
    Renderer::beginFrame(clearColor);
    m_clearColor = clearColor;
    ++m_frames;
}

void NullRenderer::drawColorQuad(const CCPoint corners[4], const ccColor4B colors[4], const ccBlendFunc& blend) {
    addDraws(1);
    countDrawCall(2);
    if (!m_recording) return;
    RenderedPrimitive p{RenderedPrimitive::ColorQuad, GL_TRIANGLE_FAN, {}, ccc4FFromccc4B(colors[0])};
    for (int i = 0; i < 4; ++i) p.vertices.push_back(toWorld(corners[i]));
    p.blend = blend;
    p.scissored = isScissorActive();
    m_log.push_back(std::move(p));
}

void NullRenderer::drawTexturedQuads(CCTexture2D* texture, const ccV3F_C4B_T2F_Quad* quads, std::size_t count,
                                     const ccBlendFunc& blend) {
    // An empty batch counts nothing, and the log entry below can read quads[0].
    if (count == 0) return;
    addDraws(1);
    countDrawCall(unsigned(count * 2));
    // The last texture is remembered across frames: one that ends a frame and starts the next
    // counts no new bind.
    if (texture != m_boundTexture) {
        m_boundTexture = texture;
        countTextureBind();
    }
    if (!m_recording) return;
    RenderedPrimitive p{RenderedPrimitive::TexturedQuads, GL_TRIANGLE_FAN, {}, ccc4FFromccc4B(quads[0].bl.colors)};
    for (std::size_t i = 0; i < count; ++i) {
        const ccV3F_C4B_T2F* corners[4] = {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr};
        for (auto* c : corners) p.vertices.push_back(toWorld(CCPoint(c->vertices.x, c->vertices.y)));
    }
    p.texture = texture;
    p.blend = blend;
    p.scissored = isScissorActive();
    m_log.push_back(std::move(p));
}

void NullRenderer::drawPrimitives(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color,
                                  float) {
    addDraws(1);
    // A fan of 6 vertices is 4 triangles; the test for 3 keeps the unsigned subtraction from
    // wrapping.
    countDrawCall(mode == GL_TRIANGLE_FAN && count >= 3 ? unsigned(count - 2) : 0u);
    if (!m_recording) return;
    RenderedPrimitive p{RenderedPrimitive::Primitives, mode, {}, color};
    for (std::size_t i = 0; i < count; ++i) p.vertices.push_back(toWorld(vertices[i]));
    p.scissored = isScissorActive();
    m_log.push_back(std::move(p));
}

}  // namespace engine
