#pragma once
// The kazmath-style GL matrix API that node drawing and the game's debug draw use. The model-view
// stack is the current renderer's (2-D affine, points); the projection is the renderer's too and
// only readable here. Matrices are column-major 4x4.
#include <cstddef>

namespace engine {

struct kmMat4 {
    float mat[16];
};

enum : unsigned { KM_GL_MODELVIEW = 0x1700, KM_GL_PROJECTION = 0x1701, KM_GL_TEXTURE = 0x1702 };

void kmMat4Identity(kmMat4* out);
// out = a * b (b is applied first to a vector).
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b);

// Only the model-view stack can be changed; the other modes are accepted and left alone.
void kmGLMatrixMode(unsigned mode);
void kmGLPushMatrix();
void kmGLPopMatrix();
void kmGLLoadIdentity();
// x/y part of the matrix (the engine is 2-D).
void kmGLMultMatrix(const kmMat4* m);
void kmGLLoadMatrix(const kmMat4* m);
void kmGLTranslatef(float x, float y, float z);
void kmGLScalef(float x, float y, float z);
// About the z axis, counter-clockwise for positive degrees (as glRotatef).
void kmGLRotatef(float degrees, float x, float y, float z);
void kmGLGetMatrix(unsigned mode, kmMat4* out);

}  // namespace engine
