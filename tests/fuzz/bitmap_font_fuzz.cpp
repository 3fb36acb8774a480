// Feeds arbitrary text to the bitmap font reader and lays out labels with what it read, as a
// label does: wrapped and not, in each alignment, with kerning and several lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Labels/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto font = engine::BMFontConfiguration::Parse(std::string(reinterpret_cast<const char*>(data), size), "fonts/", &error);
    if (!font) return 0;
    const std::u32string text = engine::DecodeUtf8("AV Wa\n\xd0\x96 ij  \xe2\x82\xac x");
    float sum = 0;
    for (float width : {0.f, 1.f, 37.f, 400.f})
        for (int alignment = 0; alignment < 3; ++alignment) {
            engine::TextLayout layout = engine::LayoutText(*font, text, width, alignment, 1.f);
            sum += layout.width + layout.height + static_cast<float>(layout.glyphs.size());
            for (const auto& g : layout.glyphs) sum += g.x + g.y + g.width + g.height;
        }
    volatile float sink = sum;
    (void)sink;
    return 0;
}
