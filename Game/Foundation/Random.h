#pragma once
// The game's random numbers. Each function owns its own 32-bit Mersenne twister, seeded once
// from /dev/urandom by its first real draw; the two never share state.
#include <cstdint>

namespace game {
namespace Random {

// A whole number in [min, max) (max excluded); min == max gives max without drawing.
// Plain modulo of one generator output (no rejection), so one draw is one output.
int32_t Int(int32_t min, int32_t max);

// The game's coin: one Int draw, heads (true) for 51 of its 101 values.
bool CoinFlip();

// min + k / 1000 for a whole k in [0, steps), steps = trunc((max - min) * 1000) in single
// precision; min == max, or a range without a whole step, gives min without drawing.
float Float(float min, float max);

// Seeds both generators (each with `seed`), and every generator made after this by NewSeed, so
// that a run can be replayed: the headless game seeds here (from --seed, else a fixed seed), as
// tests do.
void Seed(uint32_t seed);
inline void SeedForTesting(uint32_t seed) { Seed(seed); }

// The seed for a generator of its own (the ragdoll's): after Seed, the next of a sequence that
// follows from that seed; otherwise one from /dev/urandom.
uint32_t NewSeed();

}  // namespace Random
}  // namespace game
