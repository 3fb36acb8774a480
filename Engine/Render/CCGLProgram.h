#pragma once
// The built-in shader programs as the game sees them. Drawing goes through the current renderer,
// so a program keeps the uniform values the game sets ("u_color", "u_pointSize") and the facade's
// ccglDrawArrays hands them to the renderer.
#include <string>

#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCGLProgram : public CCObject {
public:
    explicit CCGLProgram(const std::string& key, GLuint id);

    void use();
    // The renderer applies projection x model-view at each draw, so there is nothing to upload.
    void setUniformsForBuiltins() {}
    // "u_color" and "u_pointSize" (and the built-in matrix names) have locations; others -1.
    GLint getUniformLocationForName(const char* name) const;
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith4fv(GLint location, const GLfloat* values, unsigned int count);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    GLuint getProgram() const { return m_id; }
    const std::string& key() const { return m_key; }

    const ccColor4F& color() const { return m_color; }
    float pointSize() const { return m_pointSize; }

    enum : GLint { kLocationColor = 0, kLocationPointSize = 1, kLocationMVP = 2, kLocationTexture = 3 };

private:
    std::string m_key;
    GLuint m_id;
    ccColor4F m_color{1, 1, 1, 1};
    float m_pointSize = 1;
};

class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    // "ShaderPosition_uColor", "ShaderPositionTextureColor", "ShaderPositionColor"; null for others.
    CCGLProgram* programForKey(const char* key);
    // The program with that id (ccGLUseProgram), or null.
    CCGLProgram* programForId(GLuint id);

private:
    CCShaderCache();
    ~CCShaderCache() override;
    CCGLProgram* m_programs[3];
};

}  // namespace engine
