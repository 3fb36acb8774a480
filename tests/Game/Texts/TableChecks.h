#pragma once
// What the table tests check in every language: the keys a table holds, the placeholders of a
// text, and whether a text is well-formed UTF-8.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Texts/TextBase.h"

namespace game::tabletest {

inline std::set<std::pair<int, int>> Keys(const TextBase& table) {
    std::set<std::pair<int, int>> keys;
    for (const auto& [category, texts] : table.categories) {
        for (const auto& [id, text] : texts) keys.insert({category, id});
    }
    return keys;
}

// The placeholders of a text ("{0}", "{value}", ...), sorted, each as often as it stands.
inline std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) ||
                                     std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
            ++end;
        }
        if (end < text.size() && end > open + 1 && text[end] == '}') found.push_back(text.substr(open, end - open + 1));
    }
    std::sort(found.begin(), found.end());
    return found;
}

inline bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace game::tabletest
