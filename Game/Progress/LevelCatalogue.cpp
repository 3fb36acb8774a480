/*
 * Holds the adventure as fixed tables and answers every query from a map of world number to level
 * records. The constructor fills that map once through Init, and no other method changes it.
 * FindLevel turns the flat index, which counts levels world after world from 0, into a world and a
 * level number that both start at 1, and GetLevel builds on it. Segment names take the world and
 * level numbers directly instead of the flat index.
 */
#include "Game/Progress/LevelCatalogue.h"

#include <stdexcept>

#include "Game/Foundation/StringUtils.h"

namespace game {
namespace {

// By world: segments, time limit, goal kind, goal target, boss.
const LevelRecord kWorld1[] = {
    {11, 90, 1, 50, -1}, {11, 90, 0, 80, -1}, {11, 90, 2, 60, -1}, {11, 50, 1, 90, -1}, {11, 60, 0, 70, -1},
    {11, 60, 2, 90, -1}, {11, 48, 1, 100, -1}, {13, 57, 3, 0, -1}, {11, 53, 2, 70, -1}, {11, 40, 0, 100, 2},
};
const LevelRecord kWorld2[] = {
    {11, 57, 0, 75, -1}, {11, 70, 1, 80, -1}, {11, 70, 2, 95, -1}, {11, 65, 3, 0, -1},  {11, 60, 0, 85, -1},
    {11, 70, 1, 100, -1}, {11, 55, 0, 95, -1}, {11, 50, 1, 100, -1}, {11, 100, 2, 95, -1}, {11, 40, 0, 100, 0},
};
const LevelRecord kWorld3[] = {
    {11, 70, 0, 95, -1}, {11, 75, 1, 100, -1}, {11, 90, 0, 100, -1}, {11, 55, 3, 0, -1}, {11, 60, 0, 85, -1},
    {11, 100, 1, 100, -1}, {11, 65, 2, 95, -1}, {11, 110, 0, 90, -1}, {11, 60, 1, 100, -1}, {11, 40, 0, 100, 1},
};
const LevelRecord kWorld4[] = {
    {11, 60, 1, 95, -1}, {11, 70, 2, 95, -1}, {11, 70, 1, 100, -1}, {11, 55, 3, 0, -1},  {11, 65, 4, 0, -1},
    {11, 52, 2, 100, -1}, {11, 50, 1, 100, -1}, {11, 47, 2, 100, -1}, {11, 65, 0, 100, -1}, {11, 40, 0, 100, 3},
};

}  // namespace

LevelCatalogue& LevelCatalogue::Instance() {
    static LevelCatalogue catalogue;
    return catalogue;
}

LevelCatalogue::LevelCatalogue() { Init(); }

void LevelCatalogue::Init() {
    // World numbers start at 1 and the map iterates in ascending key order. FindLevel depends on
    // that order to give each flat index its level, so changing a key or a table's length shifts
    // the indices behind it.
    m_worlds[1].assign(std::begin(kWorld1), std::end(kWorld1));
    m_worlds[2].assign(std::begin(kWorld2), std::end(kWorld2));
    m_worlds[3].assign(std::begin(kWorld3), std::end(kWorld3));
    m_worlds[4].assign(std::begin(kWorld4), std::end(kWorld4));
    // Kinds 3 to 5 have no value to measure: kAlways counts them as met unless RunStatistics
    // marked the goal as broken during the run.
    m_comparisons = {{0, kAtLeast}, {1, kAtLeast}, {2, kAtLeast}, {3, kAlways}, {4, kAlways}, {5, kAlways}};
}

// Walks the worlds and keeps in `first` the index at which the current one begins. With ten levels
// each, index 23 passes worlds 1 and 2, stops at first = 20 and yields world 3, level 4.
bool LevelCatalogue::FindLevel(int32_t index, int32_t& world, int32_t& level) const {
    if (index < 0) return false;
    int32_t first = 0;
    for (const auto& [w, levels] : m_worlds) {
        const auto count = static_cast<int32_t>(levels.size());
        if (index < first + count) {
            world = w;
            level = index - first + 1;
            return true;
        }
        first += count;
    }
    return false;
}

const LevelRecord& LevelCatalogue::GetLevel(int32_t index) const {
    int32_t world = 0, level = 0;
    if (!FindLevel(index, world, level))
        throw std::out_of_range("no adventure level has the index " + StringUtils::IntToString(index));
    // The level number starts at 1 and the vector at 0, hence the subtraction.
    return m_worlds.at(world)[static_cast<size_t>(level - 1)];
}

int32_t LevelCatalogue::GetLevelCount() const {
    int32_t count = 0;
    for (const auto& [w, levels] : m_worlds) count += static_cast<int32_t>(levels.size());
    return count;
}

bool LevelCatalogue::IsLastLevel(int32_t index) const {
    return static_cast<float>(index + 1) == static_cast<float>(GetLevelCount());
}

// Worlds 2, 3 and 4 need 20, 40 and 60 stars; any number outside 1 to 4 needs 80.
int32_t LevelCatalogue::GetRequiredStars(int32_t world) const {
    if (world == 1) return 0;
    if (world >= 2 && world <= 4) return (world - 1) * kStarsPerWorld;
    return 4 * kStarsPerWorld;
}

int LevelCatalogue::GetComparison(int32_t goalKind) const {
    auto it = m_comparisons.find(goalKind);
    return it != m_comparisons.end() ? it->second : -1;
}

std::vector<std::string> LevelCatalogue::GetSegmentNames(int32_t world, int32_t level) const {
    std::vector<std::string> names;
    auto it = m_worlds.find(world);
    // An unknown world or level gives an empty list, not an exception.
    if (it == m_worlds.end() || level < 1 || level > static_cast<int32_t>(it->second.size())) return names;
    const int32_t count = it->second[static_cast<size_t>(level - 1)].segmentCount;
    // Segment numbers start at 1: world 1, level 8 has 13 segments and so gives 13 names.
    for (int32_t s = 1; s <= count; ++s)
        names.push_back("W" + StringUtils::IntToStringPadded(world, 2) + "_L" + StringUtils::IntToStringPadded(level, 2) +
                        "_T" + StringUtils::IntToStringPadded(s, 2));
    return names;
}

std::vector<std::string> LevelCatalogue::GetAllSegmentNames() const {
    std::vector<std::string> names;
    for (const auto& [w, levels] : m_worlds)
        for (int32_t l = 1; l <= static_cast<int32_t>(levels.size()); ++l) {
            auto part = GetSegmentNames(w, l);
            names.insert(names.end(), part.begin(), part.end());
        }
    return names;
}

}  // namespace game
