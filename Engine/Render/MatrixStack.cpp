/*
 * Forwards kazmath-style matrix calls to the current renderer's 2-D affine stack, so no matrix is
 * kept here. The only state is the selected mode, shared by all callers. Calls that change the
 * stack do nothing unless it is model-view, so a push and its pop must run under the same mode to
 * stay balanced. Reading a matrix back goes by its own mode argument instead.
 */
#include "Engine/Render/MatrixStack.h"

#include <cmath>
#include <cstring>

#include "Engine/Render/GLRenderer.h"
#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

unsigned g_mode = KM_GL_MODELVIEW;

bool ModelView() { return g_mode == KM_GL_MODELVIEW; }

// Keeps the x and y axes and the translation; whatever the matrix does to z is dropped.
CCAffineTransform AffineOf(const kmMat4& m) {
    return CCAffineTransformMake(m.mat[0], m.mat[1], m.mat[4], m.mat[5], m.mat[12], m.mat[13]);
}

}  // namespace

void kmMat4Identity(kmMat4* out) {
    std::memset(out->mat, 0, sizeof(out->mat));
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
}

kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b) {
    // Built apart from `out`, so that `out` may also be `a` or `b`.
    float r[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a->mat[k * 4 + row] * b->mat[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    std::memcpy(out->mat, r, sizeof(r));
    return out;
}

void kmGLMatrixMode(unsigned mode) { g_mode = mode; }

void kmGLPushMatrix() {
    if (ModelView()) Renderer::current()->pushMatrix();
}

void kmGLPopMatrix() {
    if (ModelView()) Renderer::current()->popMatrix();
}

void kmGLLoadIdentity() {
    if (ModelView()) Renderer::current()->loadIdentity();
}

void kmGLMultMatrix(const kmMat4* m) {
    if (ModelView()) Renderer::current()->multMatrix(AffineOf(*m));
}

void kmGLLoadMatrix(const kmMat4* m) {
    if (!ModelView()) return;
    Renderer* r = Renderer::current();
    r->loadIdentity();
    r->multMatrix(AffineOf(*m));
}

void kmGLTranslatef(float x, float y, float) {
    if (ModelView()) Renderer::current()->translate(x, y);
}

void kmGLScalef(float x, float y, float) {
    if (ModelView()) Renderer::current()->scale(x, y);
}

void kmGLRotatef(float degrees, float, float, float z) {
    if (!ModelView()) return;
    // Only the sign of z counts: 90 degrees about z = -1 gives sine -1, which takes (1, 0) to (0,
    // -1).
    float r = degrees * 3.14159265358979323846f / 180.0f * (z < 0 ? -1.0f : 1.0f);
    Renderer::current()->multMatrix(CCAffineTransformMake(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0));
}

void kmGLGetMatrix(unsigned mode, kmMat4* out) {
    // Identity first, so a mode that fills nothing in below, or a projection asked of a renderer
    // that is not a GLRenderer, still gives a valid matrix.
    kmMat4Identity(out);
    if (mode == KM_GL_MODELVIEW) {
        const CCAffineTransform& t = Renderer::current()->currentMatrix();
        out->mat[0] = t.a;
        out->mat[1] = t.b;
        out->mat[4] = t.c;
        out->mat[5] = t.d;
        out->mat[12] = t.tx;
        out->mat[13] = t.ty;
    } else if (mode == KM_GL_PROJECTION) {
        if (GLRenderer* gl = dynamic_cast<GLRenderer*>(Renderer::current())) std::memcpy(out->mat, gl->projection(), sizeof(out->mat));
    }
}

}  // namespace engine
