/*
 * Combines start, middle and end pieces into chains whose heights meet, and keeps sequences as
 * variants of named patterns. Enumerate steps an index tuple with NextCombination and has
 * BuildChain test each one; RegisterByLength splits a list of sequences by length and stores them
 * through Add. The registry is a single static map, so a pattern reference or pointer taken from
 * it survives later Adds but not Clear.
 */
#include "Game/Level/Tiles/TilePattern.h"

#include "Game/Foundation/StringUtils.h"

namespace game {
namespace {
int32_t DigitAt(const std::string& name, size_t pos) {
    if (pos >= name.size() || name[pos] < '0' || name[pos] > '9') return 0;
    return name[pos] - '0';
}
}  // namespace

TileDesc::TileDesc(std::string pieceName, int32_t count, bool isGround)
    : name(std::move(pieceName)), spriteCount(count), ground(isGround), leftHeight(0), rightHeight(0) {
    // In "A_30_" the first underscore is at position 1, so the left height is 3 and the right
    // height 0. A name without an underscore keeps both at 0.
    const size_t underscore = name.find('_');
    if (underscore != std::string::npos) {
        leftHeight = DigitAt(name, underscore + 1);
        rightHeight = DigitAt(name, underscore + 2);
    }
}

std::map<std::string, TilePattern>& TilePatterns::Registry() {
    static std::map<std::string, TilePattern> registry;
    return registry;
}

void TilePatterns::Clear() { Registry().clear(); }

TilePattern& TilePatterns::Add(const TilePattern& pattern) {
    auto& registry = Registry();
    auto it = registry.find(pattern.GetName());
    if (it == registry.end()) return registry.emplace(pattern.GetName(), pattern).first->second;
    // Variants are appended without a check for duplicates, so adding the same pattern twice
    // stores its sequences twice.
    return it->second.AddVariants(pattern.GetVariants());
}

bool TilePatterns::NextCombination(std::vector<size_t>& indices, size_t startCount, size_t middleCount,
                                   size_t endCount) {
    // With 2 starts, 3 middles and 2 ends, {0,2,1} becomes {1,0,0}: the last two indices are at
    // their ends, return to 0 and carry, and the first one steps up.
    for (size_t p = indices.size(); p-- > 0;) {
        const size_t count = p == 0 ? startCount : (p + 1 == indices.size() ? endCount : middleCount);
        if (indices[p] + 1 < count) {
            ++indices[p];
            return true;
        }
        indices[p] = 0;
    }
    return false;
}

bool TilePatterns::BuildChain(const std::vector<size_t>& indices, const std::vector<TileDesc>& starts,
                              const std::vector<TileDesc>& middles, const std::vector<TileDesc>& ends,
                              TileSequence& chain) {
    chain.clear();
    bool joined = true;
    for (size_t p = 0; p < indices.size(); ++p) {
        const std::vector<TileDesc>& list = p == 0 ? starts : (p + 1 == indices.size() ? ends : middles);
        const TileDesc& piece = list[indices[p]];
        // A mismatch only clears the flag; the loop goes on, so the chain is complete even when
        // the result is false.
        if (!chain.empty() && chain.back().rightHeight != piece.leftHeight) joined = false;
        chain.push_back(piece);
    }
    return joined;
}

std::vector<TileSequence> TilePatterns::Enumerate(const std::vector<TileDesc>& starts,
                                                  const std::vector<TileDesc>& middles,
                                                  const std::vector<TileDesc>& ends, int maxLength) {
    std::vector<TileSequence> chains;
    // BuildChain indexes the lists without a check, so an empty list must be caught before the
    // first tuple; the middle list is checked below, as length 2 does not use it.
    if (starts.empty() || ends.empty()) return chains;
    for (int length = 2; length <= maxLength; ++length) {
        if (length > 2 && middles.empty()) break;
        std::vector<size_t> indices(static_cast<size_t>(length), 0);
        TileSequence chain;
        // The all-zero tuple is itself a candidate, so it is tested before the first step. With 2
        // starts, 3 middles and 1 end, length 4 tests 2 * 3 * 3 * 1 = 18 tuples.
        do {
            if (BuildChain(indices, starts, middles, ends, chain)) chains.push_back(chain);
        } while (NextCombination(indices, starts.size(), middles.size(), ends.size()));
    }
    return chains;
}

void TilePatterns::RegisterByLength(const std::string& name, const std::vector<TileSequence>& sequences) {
    for (size_t length = 2; length <= 6; ++length) {
        std::vector<TileSequence> ofLength;
        for (const TileSequence& s : sequences) {
            if (s.size() == length) ofLength.push_back(s);
        }
        // A length without sequences registers no pattern, so Find gives null for it instead of a
        // pattern with no variants. Sequences shorter than 2 or longer than 6 are dropped.
        if (ofLength.empty()) continue;
        TilePattern pattern(name + "_" + StringUtils::IntToString(static_cast<int32_t>(length)));
        pattern.AddVariants(ofLength);
        Add(pattern);
    }
}

const TilePattern* TilePatterns::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it != Registry().end() ? &it->second : nullptr;
}

const TilePattern& TilePatterns::Get(const std::string& name) {
    const TilePattern* pattern = Find(name);
    // Throws a string literal, so a handler has to catch const char*, not std::exception.
    if (pattern == nullptr) throw "Cannot find ending type.";
    return *pattern;
}

const std::map<std::string, TilePattern>& TilePatterns::All() { return Registry(); }

}  // namespace game
