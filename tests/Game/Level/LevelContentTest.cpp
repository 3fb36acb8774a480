/*
 * Checks which obstacle kinds may fill a placeholder of a given size in a given zone, then that
 * the random choice stays within those candidates. The candidate lists are compared with a table;
 * the choice is drawn many times from a seeded generator and its distinct results are collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/Level/Scene/LevelContent.h"

using namespace game;

namespace {

// A multiset drops the order of the candidates but keeps repeats, which matter because a kind
// listed twice is more likely to be chosen.
std::multiset<int> Candidates(float w, float h, bool fixed, int zone, const std::vector<int>& variants = {}) {
    const std::vector<int> kinds = LevelContent::GetObstacleCandidates(engine::CCSize(w, h), fixed, zone, variants);
    return std::multiset<int>(kinds.begin(), kinds.end());
}

TEST(LevelContent, PlaceholderSizesGetTheirKinds) {
    // 7 brokenhouse, 8 bench, 9 cage, 10 gallows, 11 carriage, 12 stonehenge, 13 flowerpot,
    // 14 brokentree, 20 simplehouse, 22 cavecarriage
    struct Case {
        float w, h;
        bool fixed;
        int zone;
        std::multiset<int> kinds;
    };
    // Some rows differ in one input only: 4 x 2 in the city offers 13 when the placeholder is not
    // fixed and drops it when it is.
    const Case cases[] = {
        {1, 1, false, LevelCity, {9}},
        {4, 5, false, LevelForest, {9, 10}},
        {5, 5, false, LevelCity, {9}},
        {12, 5, true, LevelForest, {9, 12, 7, 10}},
        {10, 5, true, LevelForest, {9, 7, 10}},
        {10, 5, false, LevelSwamp, {9, 12, 20, 10}},
        {4, 3, false, LevelCave, {9, 22, 11}},
        {4, 2, true, LevelCity, {9, 8}},
        {4, 2, false, LevelCity, {9, 8, 13}},
        {4, 2, false, LevelForest, {9}},
        {6, 2, false, LevelCave, {9, 14, 13}},
        {6, 3, false, LevelSwamp, {9, 14, 11}},
        {8, 3, false, LevelCity, {9, 14}},
        // A level of no zone: the broken house and the flowerpot, no bench.
        {10, 5, true, LevelCommon, {9, 7, 10}},
        {4, 2, false, LevelCommon, {9, 13}},
        {4, 3, false, LevelCommon, {9, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Candidates(c.w, c.h, c.fixed, c.zone), c.kinds) << c.w << "x" << c.h << " zone " << c.zone;
    // Static variants of the size come first and add to the chance.
    EXPECT_EQ(LevelContent::GetObstacleCandidates(engine::CCSize(1, 1), false, LevelCity, {30, 30}),
              (std::vector<int>{30, 30, 9}));
}

TEST(LevelContent, TheChoiceIsOneOfTheCandidates) {
    Random::SeedForTesting(7);
    std::set<int> seen;
    // 200 draws over three candidates are enough to meet each of them, so the set must match
    // exactly.
    for (int i = 0; i < 200; ++i) seen.insert(LevelContent::GetObstacleKinds(engine::CCSize(4, 3), false, LevelCave, {}));
    EXPECT_EQ(seen, (std::set<int>{9, 11, 22}));
}

}  // namespace
