#pragma once
// A picture of the screen kept in a texture of the frame's own pixels: a blue-green-red-alpha
// texture (the byte order Mesa's software rasteriser draws its fast path into, as it does the
// window) behind a framebuffer. While it is drawn into, its rows are turned with clip control,
// so that the rasteriser meets every quad as it does in the window and fills the same bytes; it
// is then copied back texel for pixel, unfiltered.
#include <GLES2/gl2.h>

namespace engine {

class KeptPicture {
public:
    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture();

    // Makes the texture `width` x `height` pixels (again when the size changed). False when the
    // driver cannot turn the rows or draw into such a texture: then it never can.
    bool make(int width, int height);
    bool failed() const { return m_failed; }
    GLuint texture() const { return m_texture; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Drawing goes into the picture until `endDrawing`, which gives the framebuffer back.
    void beginDrawing();
    void endDrawing();
    // Deletes what GL holds (the renderer forgets the texture's binding first).
    void release();

private:
    using ClipControl = void (*)(GLenum, GLenum);
    ClipControl m_clipControl = nullptr;
    GLuint m_texture = 0, m_framebuffer = 0;
    GLint m_previous = 0;
    int m_width = 0, m_height = 0;
    bool m_failed = false;
};

}  // namespace engine
