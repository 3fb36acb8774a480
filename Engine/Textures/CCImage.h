#pragma once
// A decoded image as an engine object (for textures made from memory, such as the picture data
// embedded in particle descriptions). PNG and JPEG are told apart by their first bytes.
#include "Engine/Base/CCObject.h"
#include "Engine/Textures/Image.h"

namespace engine {

class CCImage : public CCObject {
public:
    bool initWithImageFile(const char* path);
    bool initWithImageData(const void* data, int length);
    int getWidth() const { return m_image.width; }
    int getHeight() const { return m_image.height; }
    bool hasAlpha() const { return m_image.hasAlpha; }
    bool isPremultipliedAlpha() const { return m_image.premultiplied; }
    const Image& image() const { return m_image; }
    // Writes the image as a PNG (atomically).
    bool saveToFile(const char* path) const;

private:
    Image m_image;
};

}  // namespace engine
