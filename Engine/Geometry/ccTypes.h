/*
 * Defines the plain data that drawing and input code exchange: byte and float colours, blend
 * factor pairs, vertex records and numbered options. The structs are aggregates without default
 * values, filled by brace initialisation or by the small maker functions beside them. Colour
 * conversions map bytes 0..255 to floats 0..1 and back.
 */
#pragma once
// Colours, blend functions, vertex and quad layouts, and the enumerations whose values the game uses.
#include <climits>

#include "Engine/Base/ccGLTypes.h"
#include "Engine/Geometry/CCGeometry.h"

namespace engine {

struct ccColor3B {
    GLubyte r, g, b;
    bool operator==(const ccColor3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const ccColor3B& o) const { return !(*this == o); }
};
struct ccColor4B {
    GLubyte r, g, b, a;
    bool operator==(const ccColor4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
struct ccColor4F {
    GLfloat r, g, b, a;
    bool operator==(const ccColor4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return ccColor3B{r, g, b}; }
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return ccColor4B{r, g, b, a}; }
inline ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { return ccColor4F{r, g, b, a}; }
// A three-byte colour carries no alpha, so the result is fully opaque.
inline ccColor4F ccc4FFromccc3B(ccColor3B c) { return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}; }
inline ccColor4F ccc4FFromccc4B(ccColor4B c) { return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
inline ccColor4B ccc4BFromccc4F(ccColor4F c) {
    // Limits before the cast, because converting a float outside the byte range is undefined. The
    // cast truncates: 0.5 becomes 127.5 and then 127.
    auto clampByte = [](float v) { return static_cast<GLubyte>(v <= 0.f ? 0.f : (v >= 1.f ? 255.f : v * 255.f)); };
    return ccColor4B{clampByte(c.r), clampByte(c.g), clampByte(c.b), clampByte(c.a)};
}
inline bool ccc4FEqual(ccColor4F a, ccColor4F b) { return a == b; }

inline constexpr ccColor3B ccWHITE{255, 255, 255};
inline constexpr ccColor3B ccYELLOW{255, 255, 0};
inline constexpr ccColor3B ccBLUE{0, 0, 255};
inline constexpr ccColor3B ccGREEN{0, 255, 0};
inline constexpr ccColor3B ccRED{255, 0, 0};
inline constexpr ccColor3B ccMAGENTA{255, 0, 255};
inline constexpr ccColor3B ccBLACK{0, 0, 0};
inline constexpr ccColor3B ccORANGE{255, 127, 0};
inline constexpr ccColor3B ccGRAY{166, 166, 166};

// A pair of factors: the incoming colour is multiplied by src, the colour already in the target by
// dst, and under the usual add equation the two are summed.
struct ccBlendFunc {
    GLenum src;
    GLenum dst;
    bool operator==(const ccBlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const ccBlendFunc& o) const { return !(*this == o); }
};
// Premultiplied-alpha default and the straight-alpha default.
inline constexpr ccBlendFunc kCCBlendFuncDefault{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Here the source colour is multiplied by its alpha during blending. Using it on premultiplied
// colours would apply alpha twice and darken translucent edges.
inline constexpr ccBlendFunc kCCBlendFuncStraightAlpha{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
// The same pair as kCCBlendFuncDefault, so change them together. Being macros, they ignore the
// namespace.
#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

struct ccVertex2F { GLfloat x, y; };
struct ccVertex3F { GLfloat x, y, z; };
struct ccTex2F { GLfloat u, v; };

inline ccVertex2F vertex2(float x, float y) { return ccVertex2F{x, y}; }
inline ccVertex3F vertex3(float x, float y, float z) { return ccVertex3F{x, y, z}; }
inline ccTex2F tex2(float u, float v) { return ccTex2F{u, v}; }

// One corner of a textured, coloured quad.
struct ccV3F_C4B_T2F {
    // Member order fixes the byte offsets that vertex attribute pointers depend on: position at 0,
    // colour at 12, texture coordinates at 16, 24 bytes in all.
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
// Corner order: bottom-left, bottom-right, top-left, top-right.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F bl, br, tl, tr;
};
// The same record with a two-float position, which makes it 20 bytes and moves the colour to
// offset 8; the two layouts need different strides.
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
struct ccV2F_C4B_T2F_Quad {
    ccV2F_C4B_T2F bl, br, tl, tr;
};

enum CCTexture2DPixelFormat {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    // An alias, not a further format: a switch cannot list both this and RGBA8888 as cases.
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
};

enum ResolutionPolicy {
    kResolutionExactFit = 0,
    kResolutionNoBorder = 1,
    kResolutionShowAll = 2,
    kResolutionFixedHeight = 3,
    kResolutionFixedWidth = 4,
    kResolutionUnKnown = 5,
};

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D = 1,
    kCCDirectorProjectionCustom = 2,
    kCCDirectorProjectionDefault = kCCDirectorProjection2D,
};

enum CCTextAlignment { kCCTextAlignmentLeft = 0, kCCTextAlignmentCenter = 1, kCCTextAlignmentRight = 2 };
enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter = 1,
    kCCVerticalTextAlignmentBottom = 2,
};

enum { kCCTouchesAllAtOnce = 0, kCCTouchesOneByOne = 1 };
// A plain int, so the compiler does not check that a value is one of the two modes above.
typedef int ccTouchesMode;

enum ccKeypadMSGType { kTypeBackClicked = 1, kTypeMenuClicked = 2 };

inline constexpr int kCCMenuHandlerPriority = -128;
inline constexpr int kCCNodeTagInvalid = -1;
inline constexpr int kCCActionTagInvalid = -1;
// No int is lower, so nothing sorts ahead of it in ascending order; the next constant is the
// lowest value left for other users.
inline constexpr int kCCPrioritySystem = INT_MIN;
inline constexpr int kCCPriorityNonSystemMin = INT_MIN + 1;
// A very large finite count rather than a flag. Staying one below UINT_MAX means that adding 1
// does not wrap to 0.
inline constexpr unsigned int kCCRepeatForever = UINT_MAX - 1;

}  // namespace engine
