/*
 * Describes ground pieces by their names and keeps a registry of tile patterns that is shared by
 * the whole program. Patterns come in through Add, directly or split by length, and are looked up
 * by name.
 */
#include "Game/Level/TilePattern.h"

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
    // The two characters after the first underscore are the left and right heights: "ramp_12"
    // gives 1 and 2. A missing character or one that is no digit counts as 0.
    const size_t underscore = name.find('_');
    if (underscore != std::string::npos) {
        leftHeight = DigitAt(name, underscore + 1);
        rightHeight = DigitAt(name, underscore + 2);
    }
}

std::map<std::string, TilePattern>& TilePatterns::Registry() {
    // Created on first use, so static initialisers elsewhere can already register patterns.
    static std::map<std::string, TilePattern> registry;
    return registry;
}

void TilePatterns::Clear() { Registry().clear(); }

TilePattern& TilePatterns::Add(const TilePattern& pattern) {
    auto& registry = Registry();
    auto it = registry.find(pattern.GetName());
    if (it == registry.end()) return registry.emplace(pattern.GetName(), pattern).first->second;
    // A name already registered keeps its pattern and gains the new variants.
    return it->second.AddVariants(pattern.GetVariants());
}

void TilePatterns::RegisterByLength(const std::string& name, const std::vector<TileSequence>& sequences) {
    // Sequences of lengths 2, 2 and 4 under "hill" become "hill_2" with two variants and "hill_4"
    // with one. Those shorter than 2 or longer than 6 are not registered.
    for (size_t length = 2; length <= 6; ++length) {
        std::vector<TileSequence> ofLength;
        for (const TileSequence& s : sequences) {
            if (s.size() == length) ofLength.push_back(s);
        }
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
    // What is thrown is a C string, so a handler for std::exception does not catch it; Find
    // returns null instead.
    if (pattern == nullptr) throw "Cannot find ending type.";
    return *pattern;
}

const std::map<std::string, TilePattern>& TilePatterns::All() { return Registry(); }

}  // namespace game
