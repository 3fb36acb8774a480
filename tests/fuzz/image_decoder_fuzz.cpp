// Feeds arbitrary bytes to the picture decoder, at the engine's limit and at a downloaded friend's
// picture's: it must fail cleanly or give a picture whose buffer matches its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Textures/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int side : {engine::kMaxImageSide, 512}) {
        engine::Image image;
        std::string error;
        if (engine::DecodeImage(data, size, image, &error, side)) {
            if (image.width < 1 || image.height < 1 || image.width > side || image.height > side ||
                image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
                std::abort();
        } else if (!image.rgba.empty() || error.empty()) {
            std::abort();
        }
    }
    return 0;
}
