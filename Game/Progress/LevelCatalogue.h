#pragma once
// The adventure: four worlds of ten levels, each level one record of five integers. Maps the global
// level index (0-39) to (world, level number), names the levels' segment files, and says how many
// stars open a world and how a level goal is judged.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

struct LevelRecord {
    int32_t segmentCount = 0;
    int32_t timeLimit = 0;   // seconds
    int32_t goalKind = 0;    // 0 health %, 1 enemies killed %, 2 crystals %, 3 no kill, 4 no block
    int32_t goalTarget = 0;  // percent
    int32_t bossType = -1;   // BossType, -1 none
};

class LevelCatalogue {
public:
    // How a goal's value is judged against its target.
    static constexpr int kAtMost = 0;
    static constexpr int kEqual = 1;
    static constexpr int kAtLeast = 2;
    static constexpr int kAlways = 3;
    static constexpr int kStarsPerWorld = 20;

    static LevelCatalogue& Instance();

    // False, outputs untouched, for an index outside the catalogue.
    bool FindLevel(int32_t index, int32_t& world, int32_t& level) const;
    // Throws std::out_of_range, naming the index, for an index outside the catalogue.
    const LevelRecord& GetLevel(int32_t index) const;
    int32_t GetLevelCount() const;
    bool IsLastLevel(int32_t index) const;
    int32_t GetRequiredStars(int32_t world) const;
    // The comparison of a goal kind (kAtMost ...); -1 for a kind without one.
    int GetComparison(int32_t goalKind) const;
    std::vector<std::string> GetSegmentNames(int32_t world, int32_t level) const;
    std::vector<std::string> GetAllSegmentNames() const;

private:
    LevelCatalogue();
    void Init();

    std::map<int32_t, std::vector<LevelRecord>> m_worlds;
    std::map<int32_t, int> m_comparisons;
};

}  // namespace game
