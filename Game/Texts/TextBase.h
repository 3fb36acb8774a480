#pragma once
// One language's table of interface texts, looked up by category and text id.
#include <cstddef>
#include <map>
#include <string>

namespace game {

// Handed to a table's creator by the factory. The tables need nothing from it.
struct TextContext {};

// One row of a language table as its source file writes it: {category, id, u8"text"}.
// A row marked SupportAddress gets the support e-mail address (a setting shared by every
// language) appended to its text when the table is built.
struct TextRow {
    enum class Extra : unsigned char { None, SupportAddress };

    int category;
    int id;
    const char8_t* text;
    Extra extra = Extra::None;
};

class TextBase {
public:
    using Category = std::map<int, std::string>;  // text id -> UTF-8 text

    TextBase() = default;
    TextBase(const TextBase&) = delete;
    TextBase& operator=(const TextBase&) = delete;
    virtual ~TextBase();

    // Position of a category in `categories`, or its end when the table has none.
    std::map<int, Category>::const_iterator FindCategory(int category) const {
        return categories.find(category);
    }
    // Position of a text in one category's map, or that map's end.
    static Category::const_iterator FindText(const Category& category, int id) { return category.find(id); }

    // The text, or null when the table lacks the key. Valid as long as the table lives.
    const std::string* Find(int category, int id) const;

    std::map<int, Category> categories;  // category -> (text id -> text)
    int language = 0;                    // the table's TextLanguage value

protected:
    // Fills `categories` from a table's rows. Rows are grouped by category in the order the
    // source file gives them; each category is built apart and then stored whole.
    void Fill(const TextRow* rows, std::size_t count);
    template <std::size_t N>
    void Fill(const TextRow (&rows)[N]) {
        Fill(rows, N);
    }
};

}  // namespace game
