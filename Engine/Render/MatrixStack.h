#pragma once
// The model-view and projection matrix stacks (the small kazmath-style GL matrix API that
// node drawing and the game's debug draw use). Matrices are column-major 4x4, in points.
#include <cstddef>

namespace engine {

struct kmMat4 {
    float mat[16];
};

enum : unsigned { KM_GL_MODELVIEW = 0x1700, KM_GL_PROJECTION = 0x1701, KM_GL_TEXTURE = 0x1702 };

void kmMat4Identity(kmMat4* out);
// out = a * b (b is applied first to a vector).
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b);
// An orthographic projection (as glOrtho).
void kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top, float nearZ,
                                  float farZ);
// Applies m to (x, y, 0, 1) and returns x and y.
void kmMat4TransformPoint(const kmMat4& m, float x, float y, float& outX, float& outY);

void kmGLMatrixMode(unsigned mode);
void kmGLPushMatrix();
void kmGLPopMatrix();
void kmGLLoadIdentity();
void kmGLLoadMatrix(const kmMat4* m);
void kmGLMultMatrix(const kmMat4* m);
void kmGLTranslatef(float x, float y, float z);
void kmGLScalef(float x, float y, float z);
void kmGLRotatef(float degrees, float x, float y, float z);  // about the z axis only (2-D engine)
void kmGLGetMatrix(unsigned mode, kmMat4* out);
// Resets both stacks to a single identity matrix (start of a run, tests).
void kmGLFreeAll();
// Depth of the model-view stack (1 when balanced), for tests of push/pop pairing.
size_t kmGLModelViewDepth();
// Current top matrices without copying.
const kmMat4& kmGLCurrentModelView();
const kmMat4& kmGLCurrentProjection();

}  // namespace engine
