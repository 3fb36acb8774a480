#pragma once
// Decodes a whole MP3 file into 16-bit PCM with mpg123.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int sampleRate = 0;            // frames per second
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // interleaved
    // Length in seconds.
    float duration() const {
        return (sampleRate > 0 && channels > 0) ? float(samples.size() / size_t(channels)) / float(sampleRate) : 0.f;
    }
};

// Returns false with a reason when the file is missing or is not decodable MP3.
bool DecodeMp3File(const std::string& path, PcmSound& out, std::string* error = nullptr);
// The same for a file already in memory.
bool DecodeMp3(const void* data, size_t size, PcmSound& out, std::string* error = nullptr);

}  // namespace engine
