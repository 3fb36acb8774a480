#pragma once
// The few GL operations the game uses directly (debug draw, clipping, clear colour), routed
// through the current renderer: real GL under the GL renderer, recorded under the null renderer.
// Every state change flushes the renderer's pending batch first.
#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Render/Renderer.h"

namespace engine {

void ccGLUseProgram(GLuint program);
void ccGLEnableVertexAttribs(unsigned int flags);
void ccGLBlendFunc(GLenum src, GLenum dst);
// Attribute 0 (position), two floats per vertex; other attributes are ignored.
void ccglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                             const void* pointer);
// Draws with the current program's colour and point size and the current model-view. Counts no
// draw itself: the caller adds its draws with CC_INCREMENT_GL_DRAWS, as on the phone.
void ccglDrawArrays(GLenum mode, GLint first, GLsizei count);
// GL_SCISSOR_TEST (the rectangle comes from CCEGLView::setScissorInPoints) and GL_BLEND.
void ccglEnable(GLenum cap);
void ccglDisable(GLenum cap);
// The clear colour of every later frame (the director's).
void ccglClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);

// --- Drawing primitives (each one draw) ---
void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void ccDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void ccPointSize(GLfloat size);
void ccDrawPoint(const CCPoint& point);
void ccDrawLine(const CCPoint& origin, const CCPoint& destination);
void ccDrawRect(CCPoint origin, CCPoint destination);
void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color);
void ccDrawPoly(const CCPoint* vertices, unsigned int count, bool closePolygon);
void ccDrawSolidPoly(const CCPoint* vertices, unsigned int count, ccColor4F color);
void ccDrawCircle(const CCPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter);
void ccDrawSegment(const CCPoint& from, const CCPoint& to, float radius, ccColor4F color);

}  // namespace engine

#define CC_INCREMENT_GL_DRAWS(__n__) ::engine::Renderer::current()->addDraws(__n__)
