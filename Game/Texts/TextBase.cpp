/*
 * Turns a language's flat row array into nested maps and answers lookups in two steps, category
 * first and then text id.
 */
#include "Game/Texts/TextBase.h"

#include "Game/Texts/TextSettings.h"

namespace game {

TextBase::~TextBase() = default;

const std::string* TextBase::Find(int category, int id) const {
    auto c = FindCategory(category);
    if (c == categories.end()) return nullptr;
    auto t = FindText(c->second, id);
    return t == c->second.end() ? nullptr : &t->second;
}

void TextBase::Fill(const TextRow* rows, std::size_t count) {
    Category working;
    std::size_t i = 0;
    while (i < count) {
        const int category = rows[i].category;
        // Takes at least the row that named the category, so the outer loop moves on.
        for (; i < count && rows[i].category == category; ++i) {
            std::string text(reinterpret_cast<const char*>(rows[i].text));
            if (rows[i].extra == TextRow::Extra::SupportAddress) text += SupportAddress();
            working[rows[i].id] = std::move(text);
        }
        // A category that the rows name twice keeps both runs of ids.
        Category& slot = categories[category];
        if (slot.empty()) {
            slot = working;
        } else {
            // The later run wins for an id that both hold: {1, 5, "a"} and then {1, 5, "b"} leaves
            // "b".
            for (auto& [id, text] : working) slot[id] = text;
        }
        working.clear();
    }
}

}  // namespace game
