// Feeds arbitrary bytes to the sound decoder (every sound and track of the pack is MP3): it must
// fail cleanly or give samples in a format the audio output can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Audio/Mp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PcmSound sound;
    std::string error;
    if (engine::DecodeMp3(data, size, sound, &error)) {
        if (sound.samples.empty() || sound.sampleRate <= 0 || (sound.channels != 1 && sound.channels != 2))
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
