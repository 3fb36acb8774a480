#pragma once
// Decoding of PNG and JPEG images into 8-bit RGBA rows, and PNG encoding for screenshots.
// The format is taken from the first bytes of the data, never from a file name, because
// downloaded pictures are stored without an extension.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

struct Image {
    int width = 0;               // pixels
    int height = 0;              // pixels
    bool hasAlpha = false;       // the file carries an alpha channel (or a transparency chunk)
    bool premultiplied = false;  // colour channels were multiplied by alpha at decode
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, top row first
};

ImageFormat DetectImageFormat(const uint8_t* data, size_t size);

// The largest side of a picture the engine loads: its largest texture (8192 px at the highest
// resolution). A declared size above the limit is refused before anything is allocated.
constexpr int kMaxImageSide = 8192;

// Decodes PNG or JPEG. PNG images with alpha are premultiplied. Returns false with a reason, and
// leaves `out` empty; a truncated or corrupt JPEG is a failure, never a made-up picture.
bool DecodeImage(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr,
                 int maxSide = kMaxImageSide);

// Reads and decodes a file (absolute or relative to the working folder).
bool LoadImageFile(const std::string& path, Image& out, std::string* error = nullptr);

// Encodes RGBA rows as a PNG. With `bottomUp` the rows are taken last-to-first (GL read-back order).
bool EncodePng(const uint8_t* rgba, int width, int height, bool bottomUp, std::string& out,
               std::string* error = nullptr);

// Encodes and writes a PNG atomically.
bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height, bool bottomUp,
             std::string* error = nullptr);

}  // namespace engine
