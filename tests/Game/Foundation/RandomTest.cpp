/*
 * Pins the exact results of the random functions: integers drawn by modulo from a Mersenne
 * Twister, floats in steps of a thousandth, and a separate sequence for each. The tests seed
 * first, so their draws do not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "Game/Foundation/Random.h"

using namespace game;

TEST(Random, IntStaysInItsHalfOpenRange) {
    Random::SeedForTesting(1234);
    EXPECT_EQ(Random::Int(5, 5), 5);
    struct Range { int lo, hi; };
    for (const Range r : {Range{0, 1}, Range{0, 101}, Range{-3, 3}}) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            const int v = Random::Int(r.lo, r.hi);
            ASSERT_GE(v, r.lo);
            ASSERT_LT(v, r.hi);
            seen.insert(v);
        }
        // As many distinct values as the range is wide means none is unreachable: -3 to 3 must
        // give the six values -3 to 2.
        EXPECT_EQ(seen.size(), static_cast<size_t>(r.hi - r.lo)) << r.lo << ".." << r.hi;
    }
    // The width of this range does not fit in an int, so it has to be computed unsigned.
    for (int i = 0; i < 2000; ++i) ASSERT_NE(Random::Int(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, IntIsThePlainModuloOfTheTwister) {
    Random::SeedForTesting(99);
    std::mt19937 reference(99);
    for (int i = 0; i < 100; ++i) {
        const uint32_t raw = reference();
        // The remainder is 0 to 5, so a raw 10 gives 4 and then 1.
        ASSERT_EQ(Random::Int(-3, 3), static_cast<int>(raw % 6u) - 3);
    }
    // Equal bounds draw nothing.
    Random::SeedForTesting(99);
    reference.seed(99);
    // Had this call taken a draw, the next one would use the twister's second output and miss the
    // reference's first.
    EXPECT_EQ(Random::Int(7, 7), 7);
    EXPECT_EQ(Random::Int(0, 1000), static_cast<int>(reference() % 1000u));
}

TEST(Random, FloatStepsInThousandths) {
    Random::SeedForTesting(7);
    EXPECT_EQ(Random::Float(2.5f, 2.5f), 2.5f);
    // The range is narrower than one step, which leaves only the lower bound.
    EXPECT_EQ(Random::Float(1.0f, 1.0005f), 1.0f);
    std::set<int> thousandths;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Float(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float k = v * 1000.0f;
        ASSERT_NEAR(k, std::round(k), 1e-3) << v;
        thousandths.insert(static_cast<int>(std::lround(k)));
    }
    EXPECT_EQ(*thousandths.rbegin(), 999);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Float(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 1.999f + 1e-6f);
    }
    // 0.15 to 0.25 in single precision has 99 steps: the largest result is 0.15 + 0.098.
    std::set<float> results;
    for (int i = 0; i < 20000; ++i) results.insert(Random::Float(0.15f, 0.25f));
    EXPECT_EQ(results.size(), 99u);
    EXPECT_FLOAT_EQ(*results.rbegin(), 0.15f + 98.0f / 1000.0f);
}

TEST(Random, TheTwoFunctionsKeepSeparateSequences) {
    Random::SeedForTesting(42);
    std::vector<float> alone;
    for (int i = 0; i < 20; ++i) alone.push_back(Random::Float(0.0f, 100.0f));
    Random::SeedForTesting(42);
    std::vector<float> interleaved;
    for (int i = 0; i < 20; ++i) {
        // With one shared generator these extra draws would shift the floats that follow.
        Random::Int(0, 50);
        interleaved.push_back(Random::Float(0.0f, 100.0f));
    }
    EXPECT_EQ(alone, interleaved);
}
