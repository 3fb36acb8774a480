#pragma once
// The engine's built-in GLSL ES programs and a small helper to compile and link them.
#include <string>

namespace engine {

// Attribute indices bound before linking (the engine's fixed layout).
enum : unsigned {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX = 3,
};
enum : unsigned {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << 0,
    kCCVertexAttribFlag_Color = 1 << 1,
    kCCVertexAttribFlag_TexCoords = 1 << 2,
    kCCVertexAttribFlag_PosColorTex = kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color |
                                      kCCVertexAttribFlag_TexCoords,
};

#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
// Premultiplied texels over the opaque colour `u_under`, for drawing without blending.
#define kCCShader_PositionTextureColorOver "ShaderPositionTextureColorOver"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_Position_uColor "ShaderPosition_uColor"

#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformSampler_s "CC_Texture0"

struct BuiltinShaderSource {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// The built-in programs, by key.
const BuiltinShaderSource* FindBuiltinShader(const std::string& key);

// Compiles and links a program with the fixed attribute layout. Returns 0 with a reason on failure.
// Needs a current GL context.
unsigned CompileGLProgram(const char* vertex, const char* fragment, std::string* error = nullptr);

}  // namespace engine
