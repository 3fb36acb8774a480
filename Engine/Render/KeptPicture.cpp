/*
 * Keeps a BGRA texture with a framebuffer around it, so that drawing can be sent there instead of
 * to the current target. A successful make() must come before beginDrawing(), and endDrawing()
 * then puts the earlier framebuffer back. GL calls run throughout, so the context must be current,
 * also on destruction while a picture exists.
 */
#include "Engine/Render/KeptPicture.h"

#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <cstring>

namespace engine {

KeptPicture::~KeptPicture() { release(); }

void KeptPicture::release() {
    if (m_framebuffer) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    // Zeroed names make a repeated release() do nothing.
    m_framebuffer = m_texture = 0;
    m_width = m_height = 0;
}

bool KeptPicture::make(int width, int height) {
    // One failure is final for this object, while a bad size just returns false and leaves the
    // existing picture alone.
    if (m_failed || width <= 0 || height <= 0) return false;
    if (m_texture && width == m_width && height == m_height) return true;
    if (!m_clipControl) {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (extensions && std::strstr(extensions, "GL_EXT_clip_control") &&
            std::strstr(extensions, "GL_EXT_texture_format_BGRA8888"))
            // Through SDL, which asks whichever library made the context (EGL headless, maybe GLX
            // in a window).
            m_clipControl = reinterpret_cast<ClipControl>(SDL_GL_GetProcAddress("glClipControlEXT"));
        if (!m_clipControl) {
            m_failed = true;
            return false;
        }
    }
    // Done before the bindings are read: deleting a bound object resets its binding to 0, so the
    // saved names can't be those of the old picture.
    release();
    GLint bound = 0, framebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (!complete || glGetError() != GL_NO_ERROR) {
        release();
        m_failed = true;
        return false;
    }
    // Recorded only on success; after a failure the size stays 0 by 0 from release().
    m_width = width;
    m_height = height;
    return true;
}

void KeptPicture::beginDrawing() {
    // There is one saved binding, so these pairs can't be nested.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // With an upper-left origin, clip-space y = 1 lands on row 0, so the texture is stored top row
    // first.
    m_clipControl(GL_UPPER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
}

void KeptPicture::endDrawing() {
    // Returns to GL's default convention, not to a saved one.
    m_clipControl(GL_LOWER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(m_previous));
}

}  // namespace engine
