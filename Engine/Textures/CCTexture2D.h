#pragma once
// A texture: decoded pixels in one of the engine's pixel formats, uploaded to GL when a GL
// renderer is active. Sizes in pixels; the content size is in points (pixels / content scale).
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/ccTypes.h"
#include "Engine/Textures/TextureCoverage.h"

namespace engine {

struct Image;

class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    // Takes the image's pixels. Images with alpha use the default alpha pixel format, images
    // without alpha RGB888.
    bool initWithImage(const Image& image);
    bool initWithImage(const Image& image, CCTexture2DPixelFormat format);
    // The same, taking the image's pixel buffer when the format is the image's own (RGBA8888):
    // a big sheet is then neither copied nor allocated again on this thread.
    bool initWithImage(Image&& image);
    // Raw RGBA8888 rows, top row first (premultiplied or not as stated).
    bool initWithRGBA(const uint8_t* rgba, int width, int height, bool premultiplied, CCTexture2DPixelFormat format);

    // Points.
    CCSize getContentSize() const;
    CCSize getContentSizeInPixels() const { return CCSize(float(m_uPixelsWide), float(m_uPixelsHigh)); }
    unsigned int getPixelsWide() const { return m_uPixelsWide; }
    unsigned int getPixelsHigh() const { return m_uPixelsHigh; }
    CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasAlpha() const { return m_bHasAlpha; }
    // Every texel samples with alpha 1 (no alpha in the format, or every pixel's alpha full), so
    // a quad of it in an opaque colour covers what is under it.
    bool isOpaque() const { return m_bOpaque; }
    // Its opaque and empty blocks (known when a drawing renderer was active as it was made).
    const TextureCoverage& coverage() const { return m_coverage; }
    // Texture coordinates reach the whole image (no power-of-two padding).
    float getMaxS() const { return 1.0f; }
    float getMaxT() const { return 1.0f; }
    // The GL texture name (uploads on first use); 0 under the null renderer.
    GLuint getName();
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // The cache key (resolved path) this texture was loaded under, for messages.
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();

    // A picture of at least this many bytes is uploaded at the end of the frame after the one that
    // made it, and its pixels are let go a frame later: the driver's allocation and copy of a zone's
    // sheet and the release of its pixels each take a frame of their own instead of adding to a
    // load step.
    static constexpr size_t kDeferredUploadBytes = size_t(4) << 20;
    // One piece of that work: the pixels of one uploaded picture let go, else one picture made
    // before this frame uploaded. The director calls it at the end of each frame; a picture drawn
    // before its turn is uploaded when it is first drawn. False when nothing was due.
    static bool runDeferredUpload();

private:
    void releaseGLTexture();
    // Takes pixels already in m_pixels' layout for `format`; uploads them when a GL renderer runs.
    void takePixels(std::vector<uint8_t>&& pixels, int width, int height, bool premultiplied,
                    CCTexture2DPixelFormat format, bool opaque);
    // Works out the coverage of RGBA8888 rows when something will draw them.
    void measureCoverage(const uint8_t* rgba, int width, int height, CCTexture2DPixelFormat format);
    GLuint m_uName = 0;
    unsigned m_uploadGeneration = 0;  // renderer generation the name belongs to
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_RGBA8888;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasAlpha = false;
    bool m_bOpaque = false;
    bool m_bAntiAlias = true;
    std::vector<uint8_t> m_pixels;  // converted pixels, kept until uploaded
    TextureCoverage m_coverage;
    std::string m_key;
};

// Converts RGBA8888 rows to a pixel format's upload layout (RGBA4444 keeps each channel's top
// four bits). Returns the bytes per pixel.
int ConvertPixels(const uint8_t* rgba, size_t pixelCount, CCTexture2DPixelFormat format, std::vector<uint8_t>& out);

}  // namespace engine
