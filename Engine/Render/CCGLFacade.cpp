/*
 * Keeps a little GL-like state in one static struct and turns draw calls into drawPrimitives calls
 * on the current renderer, by two routes. ccglDrawArrays needs a position pointer set first,
 * copies the vertices out and takes colour and point size from the program last chosen with
 * ccGLUseProgram. The ccDraw functions go through Primitive and use the point size kept here, with
 * either the colour kept here or one passed in.
 */
#include "Engine/Render/CCGLFacade.h"

#include <cmath>
#include <vector>

#include "Engine/Director/CCDirector.h"
#include "Engine/Render/CCGLProgram.h"
#include "Engine/Render/GLRenderer.h"
#include "Engine/Render/GLShaders.h"

namespace engine {
namespace {

struct FacadeState {
    // The id CCShaderCache gives its position and uniform colour program, so ccglDrawArrays finds
    // a program before any ccGLUseProgram call.
    GLuint program = 1;
    const GLfloat* positions = nullptr;
    GLsizei positionStride = 0;  // bytes; 0 = tightly packed
    ccColor4F drawColor{1, 1, 1, 1};
    // Only the ccDraw functions use this size; ccglDrawArrays takes the program's u_pointSize.
    float pointSize = 1;
};

FacadeState& State() {
    static FacadeState state;
    return state;
}

void Primitive(GLenum mode, const CCPoint* vertices, std::size_t count, const ccColor4F& color) {
    if (count == 0) return;
    Renderer::current()->drawPrimitives(mode, vertices, count, color, State().pointSize);
}

}  // namespace

void ccGLUseProgram(GLuint program) { State().program = program; }

void ccGLEnableVertexAttribs(unsigned int) {}

void ccGLBlendFunc(GLenum, GLenum) { Renderer::current()->flush(); }

void ccglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean, GLsizei stride, const void* pointer) {
    if (index != kCCVertexAttrib_Position || size != 2 || type != GL_FLOAT) return;
    // Only the address is kept, so the caller's array must stay alive and in place until the last
    // ccglDrawArrays that reads it.
    State().positions = static_cast<const GLfloat*>(pointer);
    State().positionStride = stride;
}

void ccglDrawArrays(GLenum mode, GLint first, GLsizei count) {
    FacadeState& s = State();
    if (!s.positions || count <= 0 || first < 0) return;
    std::vector<CCPoint> points(static_cast<std::size_t>(count));
    const auto* base = reinterpret_cast<const unsigned char*>(s.positions);
    std::size_t stride = s.positionStride ? std::size_t(s.positionStride) : 2 * sizeof(GLfloat);
    for (GLsizei i = 0; i < count; ++i) {
        // The stride is in bytes, hence the byte pointer. With a stride of 20 and first at 2, the
        // first vertex is read from byte 40; a stride of 0 steps by two floats.
        const auto* v = reinterpret_cast<const GLfloat*>(base + std::size_t(first + i) * stride);
        points[std::size_t(i)] = CCPoint(v[0], v[1]);
    }
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForId(s.program);
    // An id the cache does not know draws in white with size 1.
    ccColor4F color = program ? program->color() : ccColor4F{1, 1, 1, 1};
    float pointSize = program ? program->pointSize() : 1.0f;
    Renderer* renderer = Renderer::current();
    // The game counts its own draws (CC_INCREMENT_GL_DRAWS), so this one is not counted.
    unsigned int draws = renderer->numberOfDraws();
    renderer->drawPrimitives(mode, points.data(), points.size(), color, pointSize);
    renderer->resetNumberOfDraws();
    renderer->addDraws(draws);
}

void ccglEnable(GLenum cap) {
    // GL_SCISSOR_TEST takes effect with the rectangle (CCEGLView::setScissorInPoints), which
    // draws what it must first.
    if (cap == GL_SCISSOR_TEST) return;
    Renderer* renderer = Renderer::current();
    renderer->flush();
    if (cap == GL_BLEND) {
        if (auto* gl = dynamic_cast<GLRenderer*>(renderer)) gl->setBlendEnabled(true);
    }
}

void ccglDisable(GLenum cap) {
    Renderer* renderer = Renderer::current();
    if (cap != GL_SCISSOR_TEST) renderer->flush();
    if (cap == GL_SCISSOR_TEST) {
        if (renderer->isScissorActive()) renderer->popScissor();
    } else if (cap == GL_BLEND) {
        if (auto* gl = dynamic_cast<GLRenderer*>(renderer)) gl->setBlendEnabled(false);
    }
}

void ccglClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    CCDirector::sharedDirector()->setClearColor(ccColor4F{r, g, b, a});
}

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { State().drawColor = ccColor4F{r, g, b, a}; }

void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    State().drawColor = ccColor4F{r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

void ccPointSize(GLfloat size) { State().pointSize = size; }

void ccDrawPoint(const CCPoint& point) { Primitive(GL_POINTS, &point, 1, State().drawColor); }

void ccDrawLine(const CCPoint& origin, const CCPoint& destination) {
    const CCPoint v[2] = {origin, destination};
    Primitive(GL_LINES, v, 2, State().drawColor);
}

void ccDrawRect(CCPoint origin, CCPoint destination) {
    const CCPoint v[4] = {origin, CCPoint(destination.x, origin.y), destination, CCPoint(origin.x, destination.y)};
    ccDrawPoly(v, 4, true);
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color) {
    const CCPoint v[4] = {origin, CCPoint(destination.x, origin.y), destination, CCPoint(origin.x, destination.y)};
    ccDrawSolidPoly(v, 4, color);
}

void ccDrawPoly(const CCPoint* vertices, unsigned int count, bool closePolygon) {
    Primitive(closePolygon ? GL_LINE_LOOP : 0x0003 /* GL_LINE_STRIP */, vertices, count, State().drawColor);
}

void ccDrawSolidPoly(const CCPoint* vertices, unsigned int count, ccColor4F color) {
    // A fan from the first vertex fills the outline correctly only when the polygon is convex, or
    // at least wholly visible from that vertex.
    Primitive(GL_TRIANGLE_FAN, vertices, count, color);
}

void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter) {
    if (segments == 0) return;
    std::vector<CCPoint> v;
    const float step = 2.0f * float(M_PI) / float(segments);
    // Runs one step past the last segment so that the strip comes back to its start: 4 segments
    // give 5 points, the fifth a full turn after the first.
    for (unsigned int i = 0; i <= segments; ++i) {
        float a = step * float(i) + angle;
        v.emplace_back(center.x + radius * std::cos(a), center.y + radius * std::sin(a));
    }
    if (drawLineToCenter) v.push_back(center);
    Primitive(0x0003 /* GL_LINE_STRIP */, v.data(), v.size(), State().drawColor);
}

void ccDrawSegment(const CCPoint& from, const CCPoint& to, float radius, ccColor4F color) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Equal ends have no direction, and the division below would be by zero.
    if (len <= 0) return;
    // The unit normal times radius, so the bar is 2 * radius wide with flat ends. From (0, 0) to
    // (10, 0) with radius 2 the normal is (0, 2) and the corners are (0, 2), (0, -2), (10, -2),
    // (10, 2), in outline order as the fan needs.
    float nx = -dy / len * radius, ny = dx / len * radius;
    const CCPoint v[4] = {CCPoint(from.x + nx, from.y + ny), CCPoint(from.x - nx, from.y - ny),
                          CCPoint(to.x - nx, to.y - ny), CCPoint(to.x + nx, to.y + ny)};
    ccDrawSolidPoly(v, 4, color);
}

}  // namespace engine
