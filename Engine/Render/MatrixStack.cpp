#include "Engine/Render/MatrixStack.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

struct Stacks {
    std::vector<kmMat4> modelView{1};
    std::vector<kmMat4> projection{1};
    std::vector<kmMat4> texture{1};
    std::vector<kmMat4>* current = &modelView;
    Stacks() {
        kmMat4Identity(&modelView[0]);
        kmMat4Identity(&projection[0]);
        kmMat4Identity(&texture[0]);
    }
};

Stacks& S() {
    static Stacks* stacks = new Stacks();  // never destroyed: static destructors may still draw nothing but ask
    return *stacks;
}

}  // namespace

void kmMat4Identity(kmMat4* out) {
    std::memset(out->mat, 0, sizeof(out->mat));
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
}

kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b) {
    float r[16];
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a->mat[k * 4 + row] * b->mat[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    }
    std::memcpy(out->mat, r, sizeof(r));
    return out;
}

void kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top, float nearZ,
                                  float farZ) {
    kmMat4Identity(out);
    out->mat[0] = 2.0f / (right - left);
    out->mat[5] = 2.0f / (top - bottom);
    out->mat[10] = -2.0f / (farZ - nearZ);
    out->mat[12] = -(right + left) / (right - left);
    out->mat[13] = -(top + bottom) / (top - bottom);
    out->mat[14] = -(farZ + nearZ) / (farZ - nearZ);
}

void kmMat4TransformPoint(const kmMat4& m, float x, float y, float& outX, float& outY) {
    outX = m.mat[0] * x + m.mat[4] * y + m.mat[12];
    outY = m.mat[1] * x + m.mat[5] * y + m.mat[13];
}

void kmGLMatrixMode(unsigned mode) {
    Stacks& s = S();
    switch (mode) {
        case KM_GL_PROJECTION: s.current = &s.projection; break;
        case KM_GL_TEXTURE: s.current = &s.texture; break;
        default: s.current = &s.modelView; break;
    }
}

void kmGLPushMatrix() {
    std::vector<kmMat4>& st = *S().current;
    kmMat4 top = st.back();
    st.push_back(top);
}

void kmGLPopMatrix() {
    std::vector<kmMat4>& st = *S().current;
    if (st.size() <= 1) {
        std::fprintf(stderr, "engine: kmGLPopMatrix without a matching push\n");
        return;
    }
    st.pop_back();
}

void kmGLLoadIdentity() { kmMat4Identity(&S().current->back()); }

void kmGLLoadMatrix(const kmMat4* m) { S().current->back() = *m; }

void kmGLMultMatrix(const kmMat4* m) {
    kmMat4& top = S().current->back();
    kmMat4Multiply(&top, &top, m);
}

void kmGLTranslatef(float x, float y, float z) {
    kmMat4 t;
    kmMat4Identity(&t);
    t.mat[12] = x;
    t.mat[13] = y;
    t.mat[14] = z;
    kmGLMultMatrix(&t);
}

void kmGLScalef(float x, float y, float z) {
    kmMat4 t;
    kmMat4Identity(&t);
    t.mat[0] = x;
    t.mat[5] = y;
    t.mat[10] = z;
    kmGLMultMatrix(&t);
}

void kmGLRotatef(float degrees, float, float, float z) {
    float r = degrees * 3.14159265358979323846f / 180.0f * (z < 0 ? -1.0f : 1.0f);
    kmMat4 t;
    kmMat4Identity(&t);
    t.mat[0] = std::cos(r);
    t.mat[1] = std::sin(r);
    t.mat[4] = -std::sin(r);
    t.mat[5] = std::cos(r);
    kmGLMultMatrix(&t);
}

void kmGLGetMatrix(unsigned mode, kmMat4* out) {
    Stacks& s = S();
    switch (mode) {
        case KM_GL_PROJECTION: *out = s.projection.back(); break;
        case KM_GL_TEXTURE: *out = s.texture.back(); break;
        default: *out = s.modelView.back(); break;
    }
}

void kmGLFreeAll() {
    Stacks& s = S();
    s.modelView.resize(1);
    s.projection.resize(1);
    s.texture.resize(1);
    kmMat4Identity(&s.modelView[0]);
    kmMat4Identity(&s.projection[0]);
    kmMat4Identity(&s.texture[0]);
    s.current = &s.modelView;
}

size_t kmGLModelViewDepth() { return S().modelView.size(); }

const kmMat4& kmGLCurrentModelView() { return S().modelView.back(); }

const kmMat4& kmGLCurrentProjection() { return S().projection.back(); }

}  // namespace engine
