#pragma once
// The game's random numbers. Each function owns its own 32-bit Mersenne twister, seeded once
// from /dev/urandom by its first real draw; the two never share state.
#include <cstdint>

namespace game {
namespace Random {

// A whole number in [min, max) (max excluded); min == max gives max without drawing.
// Plain modulo of one generator output (no rejection), so one draw is one output.
int32_t Int(int32_t min, int32_t max);

// min + k / 1000 for a whole k in [0, steps), steps = trunc((max - min) * 1000) in single
// precision; min == max, or a range without a whole step, gives min without drawing.
float Float(float min, float max);

// Test seam: seeds both generators (each with `seed`) so that a test can replay a sequence.
// The game never calls it.
void SeedForTesting(uint32_t seed);

}  // namespace Random
}  // namespace game
