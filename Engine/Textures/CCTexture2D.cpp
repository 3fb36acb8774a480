/*
 * Turns RGBA8888 pixels into a texture's own format and brings them to GL at once, later or on
 * first use. The init methods check the input, measure opacity and coverage from the source
 * pixels, and end in takePixels, which uploads small pictures through getName and queues big ones.
 * runDeferredUpload, called once a frame, works off that queue and frees the pixels of finished
 * uploads. The queue holds plain pointers, so a texture must leave it when it is uploaded, filled
 * again or destroyed.
 */
#include "Engine/Textures/CCTexture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "Engine/Director/CCDirector.h"
#include "Engine/Render/GLRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Textures/Image.h"

namespace engine {
namespace {

// Formats without alpha sample alpha 1; those with it do when every pixel is fully opaque
// (RGBA4444 keeps 15 of 255 and RGB5A1 its top bit, so full stays full). A8 and AI88 are never.
bool SamplesOpaque(const uint8_t* rgba, size_t pixels, CCTexture2DPixelFormat format) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGB888:
        case kCCTexture2DPixelFormat_RGB565:
        case kCCTexture2DPixelFormat_I8: return true;
        case kCCTexture2DPixelFormat_RGBA8888:
        case kCCTexture2DPixelFormat_RGBA4444:
        case kCCTexture2DPixelFormat_RGB5A1:
            // Tests the source alpha and not the converted one, which errs towards false: alpha
            // 200 becomes a set bit in RGB5A1 and samples as 1, yet the texture is not called
            // opaque.
            for (size_t i = 0; i < pixels; ++i)
                if (rgba[i * 4 + 3] != 255) return false;
            return true;
        default: return false;
    }
}

// Read when an image with alpha is initialised without an explicit format; textures that already
// exist keep theirs.
CCTexture2DPixelFormat g_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_RGBA8888;

// Big pictures waiting for their upload, each with the frame it was made in (not retained: a
// texture leaves the list when it goes), and the pixels of big pictures already uploaded, let go
// one a frame.
struct DeferredUpload {
    CCTexture2D* texture;
    unsigned frame;
};
std::vector<DeferredUpload>& DeferredUploads() {
    // Never destroyed: textures still held at exit (the game quit during a load) leave it as they go.
    static auto* textures = new std::vector<DeferredUpload>();
    return *textures;
}
std::vector<std::vector<uint8_t>>& SpentPixels() {
    static std::vector<std::vector<uint8_t>> pixels;
    return pixels;
}
unsigned g_uploadFrame = 0;  // counts the director's calls of runDeferredUpload
// Does nothing for a texture that is not waiting, so it can be called without asking first.
void ForgetDeferred(CCTexture2D* texture) {
    auto& list = DeferredUploads();
    list.erase(std::remove_if(list.begin(), list.end(), [texture](const DeferredUpload& d) { return d.texture == texture; }),
               list.end());
}

// Each pair must describe the bytes that ConvertPixels writes for the same format; change both
// together.
void UploadFormat(CCTexture2DPixelFormat f, GLenum& format, GLenum& type) {
    switch (f) {
        case kCCTexture2DPixelFormat_RGB888: format = GL_RGB; type = GL_UNSIGNED_BYTE; break;
        case kCCTexture2DPixelFormat_RGB565: format = GL_RGB; type = GL_UNSIGNED_SHORT_5_6_5; break;
        case kCCTexture2DPixelFormat_A8: format = GL_ALPHA; type = GL_UNSIGNED_BYTE; break;
        case kCCTexture2DPixelFormat_I8: format = GL_LUMINANCE; type = GL_UNSIGNED_BYTE; break;
        case kCCTexture2DPixelFormat_AI88: format = GL_LUMINANCE_ALPHA; type = GL_UNSIGNED_BYTE; break;
        case kCCTexture2DPixelFormat_RGBA4444: format = GL_RGBA; type = GL_UNSIGNED_SHORT_4_4_4_4; break;
        case kCCTexture2DPixelFormat_RGB5A1: format = GL_RGBA; type = GL_UNSIGNED_SHORT_5_5_5_1; break;
        default: format = GL_RGBA; type = GL_UNSIGNED_BYTE; break;
    }
}

}  // namespace

// `rgba` must hold n * 4 bytes. `out` is resized to fit, with the pixels packed without row
// padding.
int ConvertPixels(const uint8_t* rgba, size_t n, CCTexture2DPixelFormat format, std::vector<uint8_t>& out) {
    auto put16 = [&](size_t i, unsigned v) {
        out[i * 2] = uint8_t(v & 0xFF);  // native little-endian 16-bit texels
        out[i * 2 + 1] = uint8_t(v >> 8);
    };
    switch (format) {
        case kCCTexture2DPixelFormat_RGB888:
            out.resize(n * 3);
            for (size_t i = 0; i < n; ++i) {
                out[i * 3] = rgba[i * 4];
                out[i * 3 + 1] = rgba[i * 4 + 1];
                out[i * 3 + 2] = rgba[i * 4 + 2];
            }
            return 3;
        case kCCTexture2DPixelFormat_RGB565:
            out.resize(n * 2);
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* p = rgba + i * 4;
                // Red 255, green 128, blue 0 become 31, 32, 0 and pack to 0xFC00, stored as the
                // bytes 00 FC.
                put16(i, unsigned((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)));
            }
            return 2;
        case kCCTexture2DPixelFormat_RGBA4444:
            out.resize(n * 2);
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* p = rgba + i * 4;
                // The same colour with alpha 255 packs to 0xF80F, one hex digit per channel with
                // alpha lowest.
                put16(i, unsigned((p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 | (p[3] >> 4)));
            }
            return 2;
        case kCCTexture2DPixelFormat_RGB5A1:
            out.resize(n * 2);
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* p = rgba + i * 4;
                // Alpha keeps one bit: 128 and above give 1, 127 and below give 0.
                put16(i, unsigned((p[0] >> 3) << 11 | (p[1] >> 3) << 6 | (p[2] >> 3) << 1 | (p[3] >> 7)));
            }
            return 2;
        case kCCTexture2DPixelFormat_A8:
            out.resize(n);
            for (size_t i = 0; i < n; ++i) out[i] = rgba[i * 4 + 3];
            return 1;
        case kCCTexture2DPixelFormat_I8:
            out.resize(n);
            // Luminance is taken from red alone, here and in AI88, so the source is expected to be
            // grey already.
            for (size_t i = 0; i < n; ++i) out[i] = rgba[i * 4];
            return 1;
        case kCCTexture2DPixelFormat_AI88:
            out.resize(n * 2);
            for (size_t i = 0; i < n; ++i) {
                out[i * 2] = rgba[i * 4];
                out[i * 2 + 1] = rgba[i * 4 + 3];
            }
            return 2;
        default:
            out.assign(rgba, rgba + n * 4);
            return 4;
    }
}

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
    ForgetDeferred(this);
    releaseGLTexture();
}

bool CCTexture2D::runDeferredUpload() {
    // The counter moves on at every call, also when the call only frees pixels. A picture queued
    // while it is 7 is passed over by the call that reads 7, uploaded by the one that reads 8 if
    // nothing else is pending, and its pixels go in the one that reads 9.
    const unsigned frame = g_uploadFrame++;
    auto& spent = SpentPixels();
    // Freeing comes before uploading, so finished buffers do not pile up while more pictures wait.
    if (!spent.empty()) {
        spent.erase(spent.begin());
        return true;
    }
    // Not a picture made in this frame: its frame has work enough.
    auto& waiting = DeferredUploads();
    // New entries are appended, so the first match is the one that has waited longest.
    auto due = std::find_if(waiting.begin(), waiting.end(), [frame](const DeferredUpload& d) { return d.frame != frame; });
    if (due == waiting.end()) return false;
    CCTexture2D* texture = due->texture;
    // The pointer is copied and the entry erased before getName(), which edits the same list and
    // would leave `due` invalid. Should no GL renderer be active, the texture keeps its pixels and
    // uploads on first use.
    waiting.erase(due);
    texture->getName();
    return true;
}

void CCTexture2D::releaseGLTexture() {
    GLRenderer* gl = GLRenderer::active();
    // A texture of a renderer that is gone is freed without GL calls.
    if (m_uName && gl && gl->generation() == m_uploadGeneration) gl->deleteTexture(m_uName);
    m_uName = 0;
}

bool CCTexture2D::initWithImage(const Image& image) {
    return initWithImage(image, image.hasAlpha ? g_defaultAlphaPixelFormat : kCCTexture2DPixelFormat_RGB888);
}

bool CCTexture2D::initWithImage(const Image& image, CCTexture2DPixelFormat format) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width) * image.height * 4)
        return false;
    if (!initWithRGBA(image.rgba.data(), image.width, image.height, image.premultiplied, format)) return false;
    // Set after initWithRGBA, because takePixels puts m_bHasAlpha to true for raw pixels.
    m_bHasAlpha = image.hasAlpha;
    return true;
}

bool CCTexture2D::initWithImage(Image&& image) {
    const CCTexture2DPixelFormat format = image.hasAlpha ? g_defaultAlphaPixelFormat : kCCTexture2DPixelFormat_RGB888;
    // Any other format needs a conversion, so it goes through the copying overload and the buffer
    // stays with the image.
    if (format != kCCTexture2DPixelFormat_RGBA8888) return initWithImage(image, format);
    // A negative size is clamped to 0 before the cast; as size_t it would turn into a huge number.
    const size_t pixels = size_t(std::max(image.width, 0)) * size_t(std::max(image.height, 0));
    if (pixels == 0 || image.rgba.size() < pixels * 4) return false;
    image.rgba.resize(pixels * 4);  // never grows: the upload reads exactly this many bytes
    // Opacity and coverage are read first, since takePixels may move the buffer away.
    const bool opaque = SamplesOpaque(image.rgba.data(), pixels, format);
    measureCoverage(image.rgba.data(), image.width, image.height, format);
    takePixels(std::move(image.rgba), image.width, image.height, image.premultiplied, format, opaque);
    m_bHasAlpha = image.hasAlpha;
    return true;
}

bool CCTexture2D::initWithRGBA(const uint8_t* rgba, int width, int height, bool premultiplied,
                               CCTexture2DPixelFormat format) {
    if (!rgba || width <= 0 || height <= 0) return false;
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<uint8_t> converted;
    // Under the null renderer only the size and alpha matter: no pixels are kept.
    if (GLRenderer::active() || !Renderer::current()->isNull()) ConvertPixels(rgba, pixels, format, converted);
    measureCoverage(rgba, width, height, format);
    takePixels(std::move(converted), width, height, premultiplied, format, SamplesOpaque(rgba, pixels, format));
    return true;
}

void CCTexture2D::measureCoverage(const uint8_t* rgba, int width, int height, CCTexture2DPixelFormat format) {
    if (GLRenderer::active() || !Renderer::current()->isNull())
        m_coverage.build(rgba, width, height, format);
    else
        m_coverage.clear();
}

// Replaces whatever the texture held before: the old GL name goes first, then the new size, format
// and flags are set, as getName() reads them for the upload.
void CCTexture2D::takePixels(std::vector<uint8_t>&& pixels, int width, int height, bool premultiplied,
                             CCTexture2DPixelFormat format, bool opaque) {
    releaseGLTexture();
    m_uPixelsWide = unsigned(width);
    m_uPixelsHigh = unsigned(height);
    m_ePixelFormat = format;
    m_bHasPremultipliedAlpha = premultiplied;
    m_bHasAlpha = true;
    m_bOpaque = opaque;
    // A texture filled again may still be queued for its former picture; removing it avoids a
    // second entry with the older frame number.
    ForgetDeferred(this);
    if (GLRenderer::active()) {
        m_pixels = std::move(pixels);
        // The size counted is that of the converted pixels. The limit is 4194304 bytes, so a 1024
        // x 1024 picture is queued as RGBA8888 but uploaded at once as RGBA4444, which takes half
        // of that.
        if (m_pixels.size() >= kDeferredUploadBytes)
            DeferredUploads().push_back({this, g_uploadFrame});  // after the next frame, or when first drawn
        else
            getName();  // upload now and let the pixels go
    } else if (!Renderer::current()->isNull()) {
        // A drawing renderer without GL leaves the pixels in the texture, where nothing here lets
        // them go until an upload.
        m_pixels = std::move(pixels);
    } else {
        m_pixels.clear();
    }
}

CCSize CCTexture2D::getContentSize() const {
    float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    // A scale of zero or less counts as 1. At scale 2, a texture 512 pixels wide is 256 points
    // wide.
    if (scale <= 0) scale = 1;
    return CCSize(float(m_uPixelsWide) / scale, float(m_uPixelsHigh) / scale);
}

GLuint CCTexture2D::getName() {
    GLRenderer* gl = GLRenderer::active();
    if (!gl) return 0;
    // The name is reused only for the renderer that made it; after a change of renderer, pixels
    // still held are uploaded again.
    if (m_uName && m_uploadGeneration == gl->generation()) return m_uName;
    if (m_pixels.empty()) return 0;  // uploaded to a renderer that is gone
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    UploadFormat(m_ePixelFormat, format, type);
    m_uName = gl->createTexture(m_pixels.data(), int(m_uPixelsWide), int(m_uPixelsHigh), format, type);
    m_uploadGeneration = gl->generation();
    // Aliasing chosen before the upload was only noted in the flag, as there was no name to apply
    // it to; it takes effect here.
    if (!m_bAntiAlias) gl->setTextureFiltering(m_uName, false);
    ForgetDeferred(this);
    // A big buffer is moved aside so that runDeferredUpload pays for its release in a later frame.
    if (m_pixels.size() >= kDeferredUploadBytes) SpentPixels().push_back(std::move(m_pixels));
    // The swap gives the memory back at once, whereas clear() would keep the capacity.
    std::vector<uint8_t>().swap(m_pixels);
    return m_uName;
}

void CCTexture2D::setAntiAliasTexParameters() {
    m_bAntiAlias = true;
    GLRenderer* gl = GLRenderer::active();
    // Without a GL name yet, only the flag is kept, and getName() follows it at upload.
    if (gl && m_uName) gl->setTextureFiltering(m_uName, true);
}

void CCTexture2D::setAliasTexParameters() {
    m_bAntiAlias = false;
    GLRenderer* gl = GLRenderer::active();
    if (gl && m_uName) gl->setTextureFiltering(m_uName, false);
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) { g_defaultAlphaPixelFormat = format; }

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() { return g_defaultAlphaPixelFormat; }

}  // namespace engine
