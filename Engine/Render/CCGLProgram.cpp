/*
 * Holds three program objects that compile nothing: each is an id, a key and the uniform values
 * last set on it. A caller finds one through the shared cache, sets its uniforms by location and
 * calls use, which passes the id to the facade; ccglDrawArrays later looks the id up here and
 * reads the values.
 */
#include "Engine/Render/CCGLProgram.h"

#include <cstring>

#include "Engine/Render/CCGLFacade.h"
#include "Engine/Render/GLShaders.h"

namespace engine {

CCGLProgram::CCGLProgram(const std::string& key, GLuint id) : m_key(key), m_id(id) {}

void CCGLProgram::use() { ccGLUseProgram(m_id); }

GLint CCGLProgram::getUniformLocationForName(const char* name) const {
    if (!name) return -1;
    if (std::strcmp(name, "u_color") == 0) return kLocationColor;
    if (std::strcmp(name, "u_pointSize") == 0) return kLocationPointSize;
    if (std::strcmp(name, kCCUniformMVPMatrix_s) == 0) return kLocationMVP;
    if (std::strcmp(name, kCCUniformSampler_s) == 0) return kLocationTexture;
    // The result may go straight to the setters: they ignore -1 and any other location they do not
    // keep, the matrix and sampler ones included.
    return -1;
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    if (location == kLocationColor) m_color = ccColor4F{f1, f2, f3, f4};
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* v, unsigned int count) {
    // Reads the first vector only, whatever the count.
    if (v && count >= 1) setUniformLocationWith4f(location, v[0], v[1], v[2], v[3]);
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    if (location == kLocationPointSize) m_pointSize = f1;
}

CCShaderCache* CCShaderCache::sharedShaderCache() {
    static CCShaderCache* cache = new CCShaderCache();  // for the whole run
    return cache;
}

CCShaderCache::CCShaderCache() {
    // Ids start at 1, the id the facade begins with; programForId finds nothing for 0.
    m_programs[0] = new CCGLProgram(kCCShader_Position_uColor, 1);
    m_programs[1] = new CCGLProgram(kCCShader_PositionTextureColor, 2);
    m_programs[2] = new CCGLProgram(kCCShader_PositionColor, 3);
}

CCShaderCache::~CCShaderCache() {
    for (auto* p : m_programs) p->release();
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
    if (!key) return nullptr;
    for (auto* p : m_programs) {
        if (p->key() == key) return p;
    }
    return nullptr;
}

CCGLProgram* CCShaderCache::programForId(GLuint id) {
    for (auto* p : m_programs) {
        if (p->getProgram() == id) return p;
    }
    return nullptr;
}

}  // namespace engine
