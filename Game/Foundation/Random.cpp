#include "Game/Foundation/Random.h"

#include <random>

namespace game {
namespace Random {
namespace {

// One generator with its random device, set up on first use. If the device cannot be opened
// or read the exception passes to the caller and the next draw tries again.
struct Source {
    std::random_device device{"/dev/urandom"};
    std::mt19937 generator{device()};
};

Source& IntSource() {
    static Source source;
    return source;
}

Source& FloatSource() {
    static Source source;
    return source;
}

}  // namespace

int32_t Int(int32_t min, int32_t max) {
    if (min == max) return max;
    const uint32_t width = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    const uint32_t raw = static_cast<uint32_t>(IntSource().generator());
    return static_cast<int32_t>(static_cast<uint32_t>(min) + (width == 0 ? 0u : raw % width));
}

bool CoinFlip() { return Int(0, 101) < 51; }

float Float(float min, float max) {
    if (min == max) return min;
    const float product = (max - min) * 1000.0f;
    int32_t steps;
    if (!(product < 2147483648.0f)) {
        steps = product != product ? 0 : INT32_MAX;  // NaN gives no step
    } else if (product <= -2147483648.0f) {
        steps = INT32_MIN;
    } else {
        steps = static_cast<int32_t>(product);
    }
    if (steps <= 0) return min;  // no whole step (or a reversed range, which no caller passes)
    const uint32_t raw = static_cast<uint32_t>(FloatSource().generator());
    const uint32_t k = raw % static_cast<uint32_t>(steps);
    return min + static_cast<float>(k) / 1000.0f;
}

namespace {
// Gives the seeds of the generators made after Seed (none until then).
std::mt19937*& SeedSequence() {
    static std::mt19937* sequence = nullptr;
    return sequence;
}
}  // namespace

void Seed(uint32_t seed) {
    IntSource().generator.seed(seed);
    FloatSource().generator.seed(seed);
    static std::mt19937 sequence;
    sequence.seed(seed ^ 0x9e3779b9u);  // another sequence than the two above
    SeedSequence() = &sequence;
}

uint32_t NewSeed() {
    if (std::mt19937* sequence = SeedSequence()) return static_cast<uint32_t>((*sequence)());
    return std::random_device("/dev/urandom")();
}

}  // namespace Random
}  // namespace game
