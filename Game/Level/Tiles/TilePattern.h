#pragma once
// Named sets of alternative sequences of ground pieces; the tile map draws one sequence for each
// "terrain" object of a segment that names the pattern.
#include <cstddef>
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
    // Every chain of one start, length - 2 middles and one end whose heights join (each piece's
    // left height is the right height of the piece before it), for each length from 2 to
    // maxLength: shorter chains first, and within a length in odometer order, the last piece
    // turning fastest. A length above 2 gives nothing while the middle list is empty.
    static std::vector<TileSequence> Enumerate(const std::vector<TileDesc>& starts, const std::vector<TileDesc>& middles,
                                               const std::vector<TileDesc>& ends, int maxLength);
    // Advances the index tuple like an odometer: the last index runs over the ends, the first over
    // the starts, the others over the middles; an index at its list's end returns to 0 and carries
    // into the one before it, and the first wraps without carry. False once all are 0 again.
    static bool NextCombination(std::vector<size_t>& indices, size_t startCount, size_t middleCount, size_t endCount);
    // The chain the tuple names; true when its heights join.
    static bool BuildChain(const std::vector<size_t>& indices, const std::vector<TileDesc>& starts,
                           const std::vector<TileDesc>& middles, const std::vector<TileDesc>& ends, TileSequence& chain);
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
