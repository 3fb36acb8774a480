#pragma once
// Named sets of alternative sequences of ground pieces; the tile map draws one sequence for each
// "terrain" object of a segment that names the pattern.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

// One ground piece of a pattern: the sprite placed is the name followed by a two-digit number
// from 01 to the sprite count and ".png".
struct TileDesc {
    TileDesc(std::string name, int32_t spriteCount, bool ground);

    std::string name;  // sprite-name prefix such as "A_30_"
    int32_t spriteCount;
    bool ground;       // the piece's cell also gets a surface tile above it
    // The first and second characters after the name's first "_", as digits (0 when missing).
    int32_t leftHeight;
    int32_t rightHeight;
};

using TileSequence = std::vector<TileDesc>;

class TilePattern {
public:
    explicit TilePattern(std::string name) : m_name(std::move(name)) {}

    TilePattern& AddVariant(const TileSequence& sequence) {
        m_variants.push_back(sequence);
        return *this;
    }
    TilePattern& AddVariants(const std::vector<TileSequence>& sequences) {
        m_variants.insert(m_variants.end(), sequences.begin(), sequences.end());
        return *this;
    }

    const std::string& GetName() const { return m_name; }
    const std::vector<TileSequence>& GetVariants() const { return m_variants; }

private:
    std::string m_name;
    std::vector<TileSequence> m_variants;
};

// The tile map's registry of patterns, by name.
class TilePatterns {
public:
    static void Clear();
    // Stores a copy under the pattern's name, or appends its variants to the pattern already stored
    // under that name; returns the stored pattern, which the caller may extend further.
    static TilePattern& Add(const TilePattern& pattern);
    // Gathers the sequences of each length from 2 to 6 into a pattern named name + "_" + length.
    static void RegisterByLength(const std::string& name, const std::vector<TileSequence>& sequences);
    // The pattern stored under the name, or null.
    static const TilePattern* Find(const std::string& name);
    // The pattern stored under the name; throws "Cannot find ending type." when there is none.
    static const TilePattern& Get(const std::string& name);
    static const std::map<std::string, TilePattern>& All();

private:
    static std::map<std::string, TilePattern>& Registry();
};

}  // namespace game
