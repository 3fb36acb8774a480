/*
 * Loads, decodes and saves a picture through the image helpers; only loading from a file resolves
 * the path and prints the reason for a failure.
 */
#include "Engine/Textures/CCImage.h"

#include <cstdio>

#include "Engine/Textures/ResourcePath.h"

namespace engine {

bool CCImage::initWithImageFile(const char* path) {
    if (!path) return false;
    std::string error;
    if (LoadImageFile(ResolveResourcePath(path), m_image, &error)) return true;
    std::fprintf(stderr, "engine: %s\n", error.c_str());
    return false;
}

bool CCImage::initWithImageData(const void* data, int length) {
    if (!data || length <= 0) return false;
    return DecodeImage(static_cast<const uint8_t*>(data), size_t(length), m_image);
}

// The path is used as given, without resource lookup, and an image with no pixels is refused.
bool CCImage::saveToFile(const char* path) const {
    if (!path || m_image.rgba.empty()) return false;
    return SavePng(path, m_image.rgba.data(), m_image.width, m_image.height, false);
}

}  // namespace engine
