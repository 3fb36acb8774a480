#pragma once
// Repacking of a texture upload's texels into blue-green-red-alpha bytes, the layout in which Mesa's
// software rasteriser samples upright rectangles through its 8-bit path (about half the cost of its
// general path for a blended textured screen). The colours stay those the GL would sample.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Fills `out` with `count` texels of 4 bytes (B, G, R, A) from `pixels` given as the GL upload
// `format` and `type`: RGBA bytes, RGB bytes (alpha 255) or RGBA 4-4-4-4 shorts in native order,
// whose 4-bit channels widen as the GL widens them (c * 17, so 15 becomes 255). Returns false and
// leaves `out` alone for any other upload.
bool RepackAsBgra8(const void* pixels, std::size_t count, unsigned format, unsigned type, std::vector<uint8_t>& out);

}  // namespace engine
