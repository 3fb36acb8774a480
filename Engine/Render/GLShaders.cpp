/*
 * Holds the GLSL ES sources of the built-in programs in one table and turns a vertex and fragment
 * pair into a linked GL program. FindBuiltinShader gives the pair for a key, and CompileGLProgram
 * compiles both stages through CompileShader before linking them. A failed compile or link comes
 * back as 0, with the driver's log in the error string if one was passed, and the GL objects made
 * so far are deleted.
 */
#include "Engine/Render/GLShaders.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

namespace engine {
namespace {

// Two fragment sources share this stage, so its varyings must keep matching both in name and type
// or linking fails.
const char* kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The vertex colour scales alpha along with red, green and blue: a texel of (1, 1, 1, 1) with a
// colour of (0.5, 0.5, 0.5, 0.5) gives (0.5, 0.5, 0.5, 0.5).
const char* kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
// A high-precision sampler: Mesa's software rasteriser turns a low-precision texel into 16-bit
// floats, and that conversion keeps the shader off its 8-bit path for upright rectangles.
#ifdef GL_FRAGMENT_PRECISION_HIGH
uniform highp sampler2D CC_Texture0;
#else
uniform sampler2D CC_Texture0;
#endif
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The same over a known opaque colour: what blending the premultiplied texel over that colour
// leaves, drawn without blending.
const char* kPositionTextureColorOverFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#ifdef GL_FRAGMENT_PRECISION_HIGH
uniform highp sampler2D CC_Texture0;
#else
uniform sampler2D CC_Texture0;
#endif
uniform lowp vec4 u_under;
void main() {
    vec4 c = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = c + (1.0 - c.a) * u_under;
}
)";

const char* kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The colour comes from a uniform, one for the whole draw. Uniforms start at 0 after linking, so
// u_color must be set before anything shows, and u_pointSize before drawing points.
const char* kPositionUColorVert = R"(
attribute vec4 a_position;
uniform mat4 CC_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Keys must stay distinct, because the lookup stops at the first match.
const BuiltinShaderSource kBuiltins[] = {
    {kCCShader_PositionTextureColor, kPositionTextureColorVert, kPositionTextureColorFrag},
    {kCCShader_PositionTextureColorOver, kPositionTextureColorVert, kPositionTextureColorOverFrag},
    {kCCShader_PositionColor, kPositionColorVert, kPositionColorFrag},
    {kCCShader_Position_uColor, kPositionUColorVert, kPositionColorFrag},
};

GLuint CompileShader(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminator and is 0 when there is no log. Keeping at
        // least one zeroed byte makes log.data() a valid, possibly empty, C string.
        std::vector<char> log(size_t(length > 1 ? length : 1), 0);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        if (error) *error = std::string("shader compile failed: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

const BuiltinShaderSource* FindBuiltinShader(const std::string& key) {
    // Iterates by reference so that the returned pointer is to the static table entry, which the
    // caller must not free.
    for (const auto& s : kBuiltins) {
        if (key == s.key) return &s;
    }
    return nullptr;
}

unsigned CompileGLProgram(const char* vertex, const char* fragment, std::string* error) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at link time, so they must come before glLinkProgram. A name the
    // program doesn't declare, such as a_texCoord in the colour-only ones, is ignored.
    glBindAttribLocation(program, kCCVertexAttrib_Position, "a_position");
    glBindAttribLocation(program, kCCVertexAttrib_Color, "a_color");
    glBindAttribLocation(program, kCCVertexAttrib_TexCoords, "a_texCoord");
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with the program, so the
    // caller has just the program to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(length > 1 ? length : 1), 0);
        glGetProgramInfoLog(program, length, nullptr, log.data());
        if (error) *error = std::string("shader link failed: ") + log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine
